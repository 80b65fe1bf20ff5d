// The patrol screen's debug label panels, shown while the testers' switch (GameplayDebugLabels) is on:
// CheatGameplayHudInfo gives the day's pool id, CheatGameplayIncedentInfo the figures behind the call
// open in the call window. Both sit on the template "Ui/CheatGameplayInfo" in the day's UI scene; each
// frame they follow the switch and, while shown, refresh their texts from the current day.
#pragma once

#include <functional>
#include <string>

#include "framework/ui/ViewModel.h"
#include "patrol/HudIncedentInfoCheat.h"
#include "patrol/SimulationData.h"
#include "patrol/ui/CallWindowModel.h"
#include "platform/binding/BindingSetup.h"

namespace precinct::patrol {

// What the panels read of the current patrol day; both null while no day runs.
struct PatrolDayView {
    const SimulationData* Data = nullptr;
    const CallWindowModel* CallWindow = nullptr;
};
using PatrolDayLookup = std::function<PatrolDayView()>;

// A share as a percentage with up to two decimals: 0.4567 gives "45.67%", 0.5 "50%", 1.25 "125%".
std::string DebugPercentText(double share);

// The incident panel's four lines for the call the window shows.
struct IncidentDebugTexts {
    std::string ProbabilitySuccess;
    std::string Difficulty;
    std::string Level;
    std::string IsFake;
};
IncidentDebugTexts DescribeIncident(const CallWindowModel& window);

class CheatGameplayHudInfo final : public framework::SceneViewModel {
public:
    CheatGameplayHudInfo(const GameplayDebugLabels& labels, PatrolDayLookup day)
        : _labels(labels), _day(std::move(day)) {}
    static void DescribeBindings(platform::BindingTypeBuilder<CheatGameplayHudInfo>& b);

    bool IsVisible() const { return _isVisible; }
    const std::string& PoolId() const { return _poolId; }

    // Shown while the switch is on and a day runs.
    void Refresh();
    void Update(float) override { Refresh(); }

private:
    const GameplayDebugLabels& _labels;
    PatrolDayLookup _day;
    bool _isVisible = false;
    std::string _poolId;
};

class CheatGameplayIncedentInfo final : public framework::SceneViewModel {
public:
    CheatGameplayIncedentInfo(const GameplayDebugLabels& labels, PatrolDayLookup day)
        : _labels(labels), _day(std::move(day)) {}
    static void DescribeBindings(platform::BindingTypeBuilder<CheatGameplayIncedentInfo>& b);

    bool IsVisible() const { return _isVisible; }
    const std::string& ProbabilitySuccess() const { return _texts.ProbabilitySuccess; }
    const std::string& Difficulty() const { return _texts.Difficulty; }
    const std::string& Level() const { return _texts.Level; }
    const std::string& IsFake() const { return _texts.IsFake; }

    // Shown while the switch is on and the call window shows a call.
    void Refresh();
    void Update(float) override { Refresh(); }

private:
    const GameplayDebugLabels& _labels;
    PatrolDayLookup _day;
    bool _isVisible = false;
    IncidentDebugTexts _texts;
};

}  // namespace precinct::patrol
