/*
 * Builds the global parameters from the player, A/B test and game state sources, reading them
 * afresh on each call. The profile values and bonus multiplier are added only once a profile
 * exists, and the A/B label only when there is one; the rest are added on each complete run. A
 * balance that does not convert throws out of AppendParameters, and AnalyticsService then logs the
 * failure and drops the event.
 */
#include "framework/services/analytics/GlobalParameters.h"

#include <date/date.h>

#include <charconv>
#include <stdexcept>

namespace precinct::framework {

std::string AbGroupLabel(const std::vector<AbAssignment>& assignments) {
    std::string label;
    for (const auto& assignment : assignments) {
        // Each assignment adds at least a colon, so the label is empty only before the first one.
        if (!label.empty()) label += '/';
        label += assignment.TestName + ":" + assignment.GroupName;
    }
    return label;
}

std::int64_t BalanceToInt64(std::string_view digits, std::string_view currencyId) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Tested before the general check, which would otherwise report a number that is too large as
    // not a whole number.
    if (error == std::errc::result_out_of_range)
        throw std::overflow_error("balance of " + std::string(currencyId) +
                                  " does not fit 64 bits: " + std::string(digits));
    // The end test catches trailing text: "12a" parses as 12 but stops before the letter.
    if (error != std::errc{} || end != digits.data() + digits.size())
        throw std::invalid_argument("balance of " + std::string(currencyId) +
                                    " is not a whole number: " + std::string(digits));
    return value;
}

// SendEvent puts these and the event's own parameters into one map, so a name used in both throws
// and the event is not sent.
void GlobalAnalyticParametersProvider::AppendParameters(AnalyticsParameters& data) {
    if (const auto profile = _player.Profile()) {
        data.Add("days", profile->FinishedDays);
        // Cut to the UTC day and written day first, as in 05-03-2024.
        data.Add("reg_date", date::format("%d-%m-%Y", date::floor<date::days>(profile->RegDate)));
        data.Add("paid_total", profile->TotalPaid);
        data.Add("payer", profile->IsPayer);
        data.Add("playtime", profile->Playtime);
        data.Add("total_bonus_multiplier", _player.TotalBonusMultiplier());
    }
    data.Add("tester", false);
    data.Add("hard_currency_balance", BalanceToInt64(_player.CurrencyAmount("HardCurrency"), "HardCurrency"));
    data.Add("soft_currency_balance", BalanceToInt64(_player.CurrencyAmount("SoftCurrency"), "SoftCurrency"));
    if (std::string label = AbGroupLabel(_abTests.Assignments()); !label.empty())
        data.Add("ab_group", std::move(label));

    const auto experience = _player.OfficerExperience();
    // Summed in 64 bits, as adding up in 32 could overflow, which is undefined for signed
    // integers.
    std::int64_t skill = 0;
    for (const std::int32_t e : experience) skill += e;
    data.Add("police_total", static_cast<std::int32_t>(experience.size()));
    data.Add("skill_balance", static_cast<std::int32_t>(skill));
    data.Add("police_on_duty", _gameState.GetPoliceOnDuty());
    data.Add("skill_available", _gameState.GetSkillAvailable());
    const auto mode = _gameState.GetGameState();
    // Before the first scene the key is still sent, with null as its value.
    data.Add("game_mode", mode ? AnalyticsValue(*mode) : AnalyticsValue(nullptr));
}

}  // namespace precinct::framework
