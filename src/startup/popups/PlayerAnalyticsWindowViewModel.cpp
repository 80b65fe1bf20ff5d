/*
 * Collects a gender and an age from bound controls and sends them off on confirmation. Both gender
 * setters go through SetChoice, which keeps at most one of them chosen. The age buttons go through
 * Step and CheckValue, and Tick repeats a held button on a shared countdown. Confirming without a
 * gender only turns IsInteractive off; the next change of choice turns it on again.
 */
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"

#include <string>
#include <utility>

#include "platform/scene/SceneWorld.h"

namespace precinct::startup {

void PlayerAnalyticsWindowViewModel::DescribeBindings(platform::BindingTypeBuilder<PlayerAnalyticsWindowViewModel>& b) {
    using W = PlayerAnalyticsWindowViewModel;
    UiWindowBase::DescribeBindings(b);
    b.Property("Male", &W::Male, &W::SetMale)
        .Property("Female", &W::Female, &W::SetFemale)
        .Property("AgeCount", &W::AgeCount, &W::SetAgeCount)
        .Property("IsInteractive", &W::IsInteractive)
        .Method("ButtonPlayerAnalytics", &W::ButtonPlayerAnalytics)
        .Method("holdAddingEventDown", &W::holdAddingEventDown)
        .Method("holdAddingEventUp", &W::holdAddingEventUp)
        .Method("ButtonAddingAge", &W::ButtonAddingAge)
        .Method("holdSubtractionEventDown", &W::holdSubtractionEventDown)
        .Method("holdSubtractionEventUp", &W::holdSubtractionEventUp)
        .Method("ButtonSubtractionAge", &W::ButtonSubtractionAge);
}

void PlayerAnalyticsWindowViewModel::SetAgeCount(std::int32_t value) {
    if (value == _ageCount) return;
    _ageCount = value;
    OnPropertyChanged("AgeCount");
}

void PlayerAnalyticsWindowViewModel::SetIsInteractive(bool value) {
    if (value == _isInteractive) return;
    _isInteractive = value;
    OnPropertyChanged("IsInteractive");
}

void PlayerAnalyticsWindowViewModel::SetChoice(bool& mine, bool& other, bool value, const char* name,
                                               void (PlayerAnalyticsWindowViewModel::*clearOther)(bool)) {
    if (value == mine) return;
    // The other choice is cleared while mine is still unset, which ends the mutual calls: with
    // Male chosen, SetFemale(true) calls SetMale(false), which finds _female false and does not
    // call back.
    if (other) (this->*clearOther)(false);
    SetIsInteractive(true);
    mine = value;
    OnPropertyChanged(name);
}

void PlayerAnalyticsWindowViewModel::ButtonPlayerAnalytics() {
    if (!_male && !_female) {
        SetIsInteractive(false);
        return;
    }
    framework::AnalyticsParameters parameters{{"gender", std::string(_female ? "female" : "male")}, {"age", _ageCount}};
    _analytics.SendEvent("user_info", std::move(parameters), false);
    // Set before Save, so that the saved data holds the flag. A failed save is only logged and the
    // window still closes.
    if (auto* data = _profile.Data()) data->wasShownGenderPopup = true;
    // Saved now, as every other change of the player's: the answer must not wait for the game's end.
    if (const auto saved = _saver.Save(); !saved.Ok())
        GetNode().World().Log().Warning("[PlayerAnalytics] the answer was not saved: " + saved.Error);
    Close();
}

void PlayerAnalyticsWindowViewModel::CheckValue() {
    if (_ageCount <= 9) SetAgeCount(10);
    if (_ageCount > 50) SetAgeCount(50);
}

// Steps first and clamps after: 50 + 1 becomes 51, then 50, with a notification for each.
void PlayerAnalyticsWindowViewModel::Step(std::int32_t by) {
    SetAgeCount(_ageCount + by);
    CheckValue();
}

void PlayerAnalyticsWindowViewModel::holdAddingEventDown() {
    Step(1);
    _holdAdding = true;
    _timeLeft = 0.3f;
}

// Takes no step itself, unlike holdAddingEventDown: here the click method ButtonSubtractionAge
// steps, while ButtonAddingAge only clamps.
void PlayerAnalyticsWindowViewModel::holdSubtractionEventDown() {
    _holdSubtraction = true;
    _timeLeft = 0.3f;
}

void PlayerAnalyticsWindowViewModel::Tick(float delta) {
    const std::pair<bool, std::int32_t> buttons[] = {{_holdAdding, 1}, {_holdSubtraction, -1}};
    for (const auto& [held, by] : buttons) {
        if (!held) continue;
        _timeLeft -= delta;
        // The first repeat waits 0.3 s, later ones 0.1 s. One call steps a held button at most
        // once, however long the frame.
        if (_timeLeft < 0) {
            Step(by);
            _timeLeft = 0.1f;
        }
    }
}

}  // namespace precinct::startup
