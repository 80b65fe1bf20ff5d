// What the global analytics parameters read of the player: the profile, the reward bonus, balances and
// officers' experience. It reads several areas, so it sits above them, next to the installer that binds it.
#pragma once

#include "framework/services/analytics/GlobalParameters.h"
#include "model/officers/CopsProvider.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "model/station/RewardBonusEvaluator.h"
#include "model/wallet/IWallet.h"

namespace precinct::model {

class ModelAnalyticsSource final : public framework::IAnalyticsPlayerSource {
public:
    ModelAnalyticsSource(const IPlayerGlobalParameters& profile, const IRewardBonusEvaluator& bonus,
                         const IWallet& wallet, const ICopsProvider& cops)
        : _profile(profile), _bonus(bonus), _wallet(wallet), _cops(cops) {}

    std::optional<framework::AnalyticsProfile> Profile() const override;
    float TotalBonusMultiplier() const override { return _bonus.Evaluate(); }
    std::string CurrencyAmount(std::string_view currencyId) const override;
    std::vector<std::int32_t> OfficerExperience() const override;

private:
    const IPlayerGlobalParameters& _profile;
    const IRewardBonusEvaluator& _bonus;
    const IWallet& _wallet;
    const ICopsProvider& _cops;
};

}  // namespace precinct::model
