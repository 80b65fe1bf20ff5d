// The station reward bonus: what the owned rooms and items add to a patrol day's reward.
#pragma once

#include <cstdint>

#include "model/station/PoliceStation.h"

namespace precinct::model {

class IRewardBonusEvaluator {
public:
    virtual ~IRewardBonusEvaluator() = default;
    // The sum of every owned room's summary multiplier, computed anew on every call.
    virtual float Evaluate() const = 0;
    // reward + floor(Evaluate() x reward), the product in single precision; a result beyond 32 bits is a
    // ModelError.
    virtual std::int32_t ApplyBonus(std::int32_t reward) const = 0;
};

class RewardBonusEvaluator final : public IRewardBonusEvaluator {
public:
    explicit RewardBonusEvaluator(const IPoliceStation& station) : _station(station) {}
    float Evaluate() const override;
    std::int32_t ApplyBonus(std::int32_t reward) const override;

private:
    const IPoliceStation& _station;
};

}  // namespace precinct::model
