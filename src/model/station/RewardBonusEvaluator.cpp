/*
 * Sums the rooms' multipliers and adds the resulting whole-number bonus to a reward.
 */
#include "model/station/RewardBonusEvaluator.h"

#include <cmath>
#include <limits>

#include "model/ModelErrors.h"
#include "model/station/StationDataExtensions.h"

namespace precinct::model {

float RewardBonusEvaluator::Evaluate() const {
    float bonus = 0;
    for (const auto& room : _station.Rooms()) bonus += StationDataExtensions::GetSummaryBonusMultiplier(*room);
    return bonus;
}

std::int32_t RewardBonusEvaluator::ApplyBonus(std::int32_t reward) const {
    // Floor rounds down, not towards zero: with a bonus of 0.25, a reward of 10 gains 2, while -10
    // becomes -13.
    const float extra = std::floor(Evaluate() * static_cast<float>(reward));
    // Added in double, so the range is tested before the narrowing cast.
    const double total = static_cast<double>(reward) + static_cast<double>(extra);
    if (!std::isfinite(total) || total < std::numeric_limits<std::int32_t>::min() ||
        total > std::numeric_limits<std::int32_t>::max())
        throw ModelError("The reward " + std::to_string(reward) + " with its bonus is out of range");
    return static_cast<std::int32_t>(total);
}

}  // namespace precinct::model
