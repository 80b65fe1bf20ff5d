// The outcome roll of a call answered without questions: the officers' experience sum against the
// call's requirement, compared with one draw of the game's seedable random source.
#pragma once

#include "model/config/Resolvers.h"
#include "model/patrol/MatchParameters.h"
#include "platform/random/Random.h"

namespace precinct::model {

class IProbabilityEvaluator {
public:
    virtual ~IProbabilityEvaluator() = default;
    // The success chance; not clamped, so it can exceed 1, and it is NaN for 0 experience against 0.
    virtual double GetProbability(const CallConfig& callConfig, const PatrolCopList& cops) const = 0;
};

// Sum of the officers' experience / RequiredExpSum, in double precision.
class NewEvaluator final : public IProbabilityEvaluator {
public:
    double GetProbability(const CallConfig& callConfig, const PatrolCopList& cops) const override;
};

class ICallResultEvaluator {
public:
    virtual ~ICallResultEvaluator() = default;
    // Fake for a false alarm (no draw); else Completed when max(draw, 0.01) <= the chance, otherwise
    // Failed. A null call is an ArgumentNullError naming "callConfig", a null officer one naming
    // "cops"; no officers at all is the InvalidOperationError "cops Must Contain At Least 1 Element".
    virtual CallState EvaluateResult(const CallConfig* callConfig, const PatrolCopList& cops) = 0;
};

class CallResultEvaluator final : public ICallResultEvaluator {
public:
    static constexpr double RandomValueMinimum = 0.01;

    // One evaluator per patrol day; random is the game's shared source, so a seed reproduces the rolls.
    CallResultEvaluator(const IFeatureConfigResolver& featureConfigResolver, platform::IRandom& random)
        : _featureConfigResolver(featureConfigResolver), _random(random) {}

    CallState EvaluateResult(const CallConfig* callConfig, const PatrolCopList& cops) override;
    double EvaluateProbability(const CallConfig& callConfig, const PatrolCopList& cops) const {
        return _evaluator.GetProbability(callConfig, cops);
    }
    const IProbabilityEvaluator& Evaluator() const { return _evaluator; }

private:
    [[maybe_unused]] const IFeatureConfigResolver& _featureConfigResolver;  // not consulted by the roll
    platform::IRandom& _random;
    NewEvaluator _evaluator;
};

}  // namespace precinct::model
