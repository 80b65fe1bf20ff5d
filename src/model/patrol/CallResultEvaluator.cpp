/*
 * Decides how a call ends by holding a random threshold against a chance, the officers' summed
 * experience divided by what the call requires. A fake call returns before the chance is worked
 * out or a number drawn.
 */
#include "model/patrol/CallResultEvaluator.h"

#include <algorithm>

#include "framework/save/Errors.h"
#include "model/ModelErrors.h"

namespace precinct::model {

double NewEvaluator::GetProbability(const CallConfig& callConfig, const PatrolCopList& cops) const {
    // 64 bits: a few officers near the int range must not wrap the sum.
    std::int64_t sum = 0;
    for (const auto& cop : cops) {
        if (!cop) throw framework::ArgumentNullError("cops");
        sum += cop->Experience;
    }
    // Not capped: 150 of 100 gives 1.5. With a requirement of 0, a positive sum gives infinity and
    // completes, while 0 / 0 is NaN.
    return static_cast<double>(sum) / static_cast<double>(callConfig.RequiredExpSum);
}

CallState CallResultEvaluator::EvaluateResult(const CallConfig* callConfig, const PatrolCopList& cops) {
    if (!callConfig) throw framework::ArgumentNullError("callConfig");
    if (cops.empty()) throw InvalidOperationError("cops Must Contain At Least 1 Element");
    // Comes before the fake check, so a null officer is refused for fake calls too.
    for (const auto& cop : cops)
        if (!cop) throw framework::ArgumentNullError("cops");
    if (callConfig->IsFake) return CallState::Fake;
    const double probability = EvaluateProbability(*callConfig, cops);
    // Low draws are raised to RandomValueMinimum, so a chance below it fails whatever is drawn.
    const double threshold = std::max(_random.NextDouble(), RandomValueMinimum);
    // A NaN chance compares false and so fails.
    return threshold <= probability ? CallState::Completed : CallState::Failed;
}

}  // namespace precinct::model
