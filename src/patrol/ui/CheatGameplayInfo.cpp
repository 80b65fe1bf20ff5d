/*
 * Builds the debug texts for the patrol day and for the call in the call window, and publishes
 * them as bound properties. Each panel looks up the day afresh on every refresh instead of keeping
 * its pointers, since the day can end between frames. While a panel is hidden its last texts stay
 * stored and are not recomputed.
 */
#include "patrol/ui/CheatGameplayInfo.h"

#include <fmt/format.h>

#include <cmath>

namespace precinct::patrol {

std::string DebugPercentText(double share) {
    const double percent = share * 100.0;
    // Infinity and NaN are printed as they are, with no decimals to trim.
    if (!std::isfinite(percent)) return fmt::format("{}%", percent);
    // Two fixed decimals guarantee a point, which stops the trimming of zeros: 100 goes from
    // "100.00" to "100." and then "100", keeping its own zeros.
    std::string text = fmt::format("{:.2f}", percent);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A tiny negative share such as -0.00001 rounds to "-0.00" and is trimmed to "-0".
    if (text == "-0") text = "0";
    return text + "%";
}

IncidentDebugTexts DescribeIncident(const CallWindowModel& window) {
    IncidentDebugTexts texts;
    const model::CallResult* result = window.Result();
    // With no call set, all four texts stay empty.
    if (!result) return texts;
    const model::CallConfig& call = result->Config();
    const model::PatrolPoolConfig& pool = window.Data().Parameters().Config();
    // The window keeps the chance of the current pick in percent.
    texts.ProbabilitySuccess = "Вероятность успеха при выбранных полицейских : " +
                               DebugPercentText(static_cast<double>(window.Probability) / 100.0);
    texts.Difficulty = "Сложность :" + DebugPercentText(static_cast<double>(pool.GetDifficulty(call.Difficulty)));
    texts.Level = fmt::format("Уровень : {}", call.RequiredExpSum);
    texts.IsFake = std::string("Фейк  : ") + (call.IsFake ? "True" : "False");
    return texts;
}

void CheatGameplayHudInfo::DescribeBindings(platform::BindingTypeBuilder<CheatGameplayHudInfo>& b) {
    b.Property("IsVisible", &CheatGameplayHudInfo::IsVisible).Property("PoolId", &CheatGameplayHudInfo::PoolId);
}

void CheatGameplayHudInfo::Refresh() {
    // The day is looked up only while the switch is on.
    const SimulationData* data = _labels.Show ? _day().Data : nullptr;
    SetProperty(_isVisible, data != nullptr, "IsVisible");
    if (data) SetProperty(_poolId, "PoolId : " + data->Parameters().Config().Id, "PoolId");
}

void CheatGameplayIncedentInfo::DescribeBindings(platform::BindingTypeBuilder<CheatGameplayIncedentInfo>& b) {
    using C = CheatGameplayIncedentInfo;
    b.Property("IsVisible", &C::IsVisible)
        .Property("ProbabilitySuccess", &C::ProbabilitySuccess)
        .Property("Difficulty", &C::Difficulty)
        .Property("Level", &C::Level)
        .Property("IsFake", &C::IsFake);
}

void CheatGameplayIncedentInfo::Refresh() {
    const CallWindowModel* window = _labels.Show ? _day().CallWindow : nullptr;
    const bool shown = window && window->IsVisible() && window->Result();
    SetProperty(_isVisible, shown, "IsVisible");
    // Past this point the window and its call are known to exist, as DescribeIncident's reference
    // needs.
    if (!shown) return;
    IncidentDebugTexts texts = DescribeIncident(*window);
    SetProperty(_texts.ProbabilitySuccess, std::move(texts.ProbabilitySuccess), "ProbabilitySuccess");
    SetProperty(_texts.Difficulty, std::move(texts.Difficulty), "Difficulty");
    SetProperty(_texts.Level, std::move(texts.Level), "Level");
    SetProperty(_texts.IsFake, std::move(texts.IsFake), "IsFake");
}

}  // namespace precinct::patrol
