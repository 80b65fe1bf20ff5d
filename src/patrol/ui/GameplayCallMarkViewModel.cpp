/*
 * Holds the state of a call mark for its template to bind, and passes the user's actions on with
 * the mark's incident index. Setters take in new values and announce them by property name; the
 * time left also yields a normalised share and one of three colours. Clicks go to the
 * constructor's callback, drops and hovers to events. StartTicking switches on the count of the
 * displayed power, and calls to OnPowerTicked take its steps.
 */
#include "patrol/ui/GameplayCallMarkViewModel.h"

#include <chrono>
#include <cmath>

#include "model/config/DesignValues.h"

namespace precinct::patrol {

namespace {

float Seconds(platform::TimeSpan span) { return std::chrono::duration<float>(span).count(); }
float Milliseconds(platform::TimeSpan span) { return std::chrono::duration<float, std::milli>(span).count(); }

}  // namespace

// Both thresholds are read once, here, so a later change of the configuration does not reach an
// existing mark.
GameplayCallMarkViewModel::GameplayCallMarkViewModel(ClickCallback onClick, const framework::IConfigManager& config,
                                                     platform::ILog& log)
    : ViewModel(log),
      _onClick(std::move(onClick)),
      _redThreshold(model::DesignValues::CallMarkThresholdRed(config)),
      _yellowThreshold(model::DesignValues::CallMarkThresholdYellow(config)) {}

void GameplayCallMarkViewModel::DescribeBindings(platform::BindingTypeBuilder<GameplayCallMarkViewModel>& b) {
    using M = GameplayCallMarkViewModel;
    // These strings are the names that bindings use and that the setters announce, so a rename has
    // to be made in both places. The two times are exposed as raw counts in TimeSpan's own unit,
    // not as seconds.
    b.Property("IncidentIndex", [](const M& m) { return m.IncidentIndex; })
        .Property("TimeToResponse", [](const M& m) { return m._timeToResponse.count(); })
        .Property("TimeToResponseFromStart", [](const M& m) { return m._timeToResponseFromStart.count(); })
        .Property("TimeToResponseNormalized", &M::TimeToResponseNormalized)
        .Property("IsGreen", &M::IsGreen)
        .Property("IsYellow", &M::IsYellow)
        .Property("IsRed", &M::IsRed)
        .Property("LidName", &M::LidName)
        .Property("LidDesc", &M::LidDesc)
        .Property("IsActive", &M::IsActive)
        .Property("SoundPlay", &M::SoundPlay)
        .Property("IsDone", &M::IsDone)
        .Property("IsIgnored", &M::IsIgnored)
        .Property("IsCompleted", &M::IsCompleted)
        .Property("IsFailed", &M::IsFailed)
        .Property("IsFake", &M::IsFake)
        .Property("IsHovered", &M::IsHovered)
        .Property("IsHidden", &M::IsHidden)
        .Property("Power", &M::Power)
        .Property("AnimatedPower", &M::AnimatedPower)
        .Property("IsPowerTicking", &M::IsPowerTicking)
        .Property("CasualIconPath", &M::CasualIconPath)
        .Method("OnClick", &M::OnClick)
        .Method("OnDrop", &M::OnDrop)
        .Method("OnHovered", &M::OnHovered)
        .Method("OnUnhovered", &M::OnUnhovered)
        .Method("OnPowerTicked", &M::OnPowerTicked);
}

void GameplayCallMarkViewModel::Normalize() {
    // Both in milliseconds, divided as floats: a zero whole time gives NaN or infinity, as it would there.
    _timeToResponseNormalized = Milliseconds(_timeToResponse) / Milliseconds(_timeToResponseFromStart);
}

// The share is computed before the announcement, so a listener to TimeToResponse reads the new
// one: 30 s left of 120 s gives 0.25. The colours follow last, so that listener still sees the old
// ones.
void GameplayCallMarkViewModel::SetTimeToResponse(platform::TimeSpan value) {
    if (value == _timeToResponse) return;
    _timeToResponse = value;
    Normalize();
    OnPropertyChanged("TimeToResponse");
    UpdateColor(Seconds(value));
}

void GameplayCallMarkViewModel::SetTimeToResponseFromStart(platform::TimeSpan value) {
    if (value == _timeToResponseFromStart) return;
    _timeToResponseFromStart = value;
    Normalize();
    OnPropertyChanged("TimeToResponseFromStart");
}

void GameplayCallMarkViewModel::UpdateColor(float secondsLeft) {
    // Each limit belongs to the more urgent colour: with thresholds of 10 and 30 seconds, 10 is
    // red, 30 is yellow and 30.5 is green. Red is tested first, so it wins if the thresholds
    // overlap.
    if (secondsLeft <= _redThreshold) {
        SetProperty(_isGreen, false, "IsGreen");
        SetProperty(_isYellow, false, "IsYellow");
        SetProperty(_isRed, true, "IsRed");
        return;
    }
    SetProperty(_isGreen, secondsLeft > _yellowThreshold, "IsGreen");
    SetProperty(_isYellow, secondsLeft <= _yellowThreshold, "IsYellow");
    SetProperty(_isRed, false, "IsRed");
}

void GameplayCallMarkViewModel::SetWorldPosition(platform::Vec3 v) {
    if (v.X == _worldPosition.X && v.Y == _worldPosition.Y && v.Z == _worldPosition.Z) return;
    _worldPosition = v;
    OnPropertyChanged("WorldPosition");
}

void GameplayCallMarkViewModel::SetAnchoredPosition(platform::Vec2 v) {
    if (v == _anchoredPosition) return;
    _anchoredPosition = v;
    OnPropertyChanged("AnchoredPosition");
}

void GameplayCallMarkViewModel::SetIsActive(bool v) {
    // SoundPlay is announced on every call, even when the value is unchanged, and before IsActive
    // is set.
    _soundPlay = v;
    OnPropertyChanged("SoundPlay");
    SetProperty(_isActive, v, "IsActive");
}

void GameplayCallMarkViewModel::SetIsDone(bool v) {
    SetProperty(_isDone, v, "IsDone", {"IsIgnored", "IsCompleted", "IsFailed", "IsFake"});
}

void GameplayCallMarkViewModel::OnClick() {
    if (_onClick) _onClick(IncidentIndex);
}

void GameplayCallMarkViewModel::OnDrop() {
    if (!_dropped.Empty()) _dropped.Raise(IncidentIndex);
}

void GameplayCallMarkViewModel::OnHovered() {
    // The flag is set before the event is raised, so a handler that reads IsHovered finds the new
    // value.
    SetIsHovered(true);
    _hoverred.Raise(IncidentIndex);
}

void GameplayCallMarkViewModel::OnUnhovered() {
    SetIsHovered(false);
    _unhoverred.Raise(IncidentIndex);
}

void GameplayCallMarkViewModel::OnPowerTicked() {
    if (!_isPowerTicking) return;
    // A count already at or below Power (officers were taken off the call) stops there instead of
    // running on below it.
    SetAnimatedPower(_animatedPower > _power ? _animatedPower - 1 : _power);
    // With 5 displayed and a Power of 3, two calls give 4 and 3, and the second switches ticking
    // off; later calls return at once until StartTicking.
    if (_power == _animatedPower) SetIsPowerTicking(false);
}

// Changes no number itself. If Power changes during a count, the running ticks simply head for the
// new value.
void GameplayCallMarkViewModel::StartTicking() {
    if (_animatedPower != _power && !_isPowerTicking) SetIsPowerTicking(true);
}

}  // namespace precinct::patrol
