/*
 * Derives the five stage entries from the number of finished days, binds them by name and starts
 * the day on demand. The entries are not cached: bindings call the getters, and RaiseStages, run
 * on each Update, has them read again.
 */
#include "patrol/screens/UiWindowMainMenu.h"

#include <cmath>
#include <string>

namespace precinct::patrol {

namespace {

constexpr const char* StageNames[] = {"Stage1", "Stage2", "Stage3", "Stage4", "Stage5"};
constexpr const char* CompletedNames[] = {"IsStage1Completed", "IsStage2Completed", "IsStage3Completed",
                                          "IsStage4Completed", "IsStage5Completed"};
constexpr const char* SelectedNames[] = {"IsStage1Selected", "IsStage2Selected", "IsStage3Selected", "IsStage4Selected",
                                         "IsStage5Selected"};

}  // namespace

void UiWindowMainMenu::DescribeBindings(platform::BindingTypeBuilder<UiWindowMainMenu>& b) {
    UiWindowBase::DescribeBindings(b);
    // The lambdas outlive the loop, so k is captured by value; the name tables count from 0, hence
    // k - 1.
    for (int k = 1; k <= 5; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        b.Property(StageNames[i], [k](const UiWindowMainMenu& w) { return w.Stage(k); });
        b.Property(CompletedNames[i], [k](const UiWindowMainMenu& w) { return w.IsStageCompleted(k); });
        b.Property(SelectedNames[i], [k](const UiWindowMainMenu& w) { return w.IsStageSelected(k); });
    }
    b.Method("StartPatrol", &UiWindowMainMenu::StartPatrol);
}

int UiWindowMainMenu::GetNextStage() const {
    const model::PlayerGlobalParameters* profile = _s.Profile ? _s.Profile->Data() : nullptr;
    // Without a profile no day counts as finished, and the next stage is 1.
    return (profile ? profile->FinishedDays : 0) + 1;
}

int UiWindowMainMenu::GetStartNumber() const {
    // Rounds up to the end of the block, then steps back to before its first day: next stage 6
    // gives ceil(1.2) * 5 - 5 = 5 and stages 6 to 10, while 5 gives 0 and stages 1 to 5.
    return static_cast<int>(std::ceil(static_cast<float>(GetNextStage()) / 5.0f)) * 5 - 5;
}

void UiWindowMainMenu::RaiseStages() {
    for (const char* name : StageNames) OnPropertyChanged(name);
    for (const char* name : CompletedNames) OnPropertyChanged(name);
    for (const char* name : SelectedNames) OnPropertyChanged(name);
}

void UiWindowMainMenu::OnEnable() {
    if (framework::EffectsActivator* effects = _s.Effects ? _s.Effects() : nullptr) effects->SetVisibilityClouds(true);
}

void UiWindowMainMenu::StartPatrol() {
    // The function itself may be unset, and calling an empty one would throw, so it is tested
    // before its result.
    if (SimulationData* day = _s.Day ? _s.Day() : nullptr) {
        day->Resume(PauseReason::Menu);
        day->IsHudVisible = true;
    }
    if (framework::EffectsActivator* effects = _s.Effects ? _s.Effects() : nullptr) effects->SetVisibilityClouds(false);
    Close();
}

}  // namespace precinct::patrol
