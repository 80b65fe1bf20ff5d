/*
 * Implements the popups' bound properties and button actions. A control calls a setter or method
 * by its registered name; the method changes a field or calls a service, then raises
 * OnPropertyChanged with the property's name so that the screen reads the getter again. The names
 * are plain strings, so those in DescribeBindings and in the notifications must agree. Most of the
 * work stays inside the window, while reloading, routes, analytics, sound and language go to the
 * objects passed to the constructors.
 */
#include "startup/popups/Popups.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/tasks/RunDetached.h"

namespace precinct::startup {

void LoadingScreenViewModel::DescribeBindings(platform::BindingTypeBuilder<LoadingScreenViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    b.Property("Progress", &LoadingScreenViewModel::Progress).Property("StepName", &LoadingScreenViewModel::StepName);
}

void ErrorPopupViewModel::DescribeBindings(platform::BindingTypeBuilder<ErrorPopupViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    b.Property("ErrorText", &ErrorPopupViewModel::ErrorText)
        .Property("IsAbleToClearCash", &ErrorPopupViewModel::IsAbleToClearCash)
        .Property("IsConfirmingClear", &ErrorPopupViewModel::IsConfirmingClear)
        .Method("OnReloadClicked", &ErrorPopupViewModel::OnReloadClicked)
        .Method("OnClearCashClicked", &ErrorPopupViewModel::OnClearCashClicked)
        .Method("OnClearCashConfirmed", &ErrorPopupViewModel::OnClearCashConfirmed)
        .Method("OnClearCashCanceled", &ErrorPopupViewModel::OnClearCashCanceled);
}

void PlayerAnalyticsWindowViewModel::DescribeBindings(platform::BindingTypeBuilder<PlayerAnalyticsWindowViewModel>& b) {
    using W = PlayerAnalyticsWindowViewModel;
    UiWindowBase::DescribeBindings(b);
    // IsInteractive is registered with a getter alone, so the screen can read it but not set it;
    // SetChoice and ButtonPlayerAnalytics drive it from code.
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

void SettingsPopupViewModel::DescribeBindings(platform::BindingTypeBuilder<SettingsPopupViewModel>& b) {
    using W = SettingsPopupViewModel;
    UiWindowBase::DescribeBindings(b);
    b.Property("Language", &W::Language)
        .Property("Volume", &W::Volume, &W::SetVolume)
        .Property("Music", &W::Music, &W::SetMusic)
        .Property("DeviceId", &W::DeviceId)
        .Method("NextLanguage", &W::NextLanguage);
}

// No UiWindowBase bindings to add here: this is a button's component, a SceneViewModel and not a
// window.
void SettingsEntryPointViewModel::DescribeBindings(platform::BindingTypeBuilder<SettingsEntryPointViewModel>& b) {
    b.Method("Open", &SettingsEntryPointViewModel::Open);
}

void SettingsEntryPointViewModel::Open() {
    // Open returns without waiting for the route to finish; RunDetached takes the task over, with
    // the log for its failure.
    platform::RunDetached(_appRouter.Run(framework::AppPath("App/Settings")), Log());
}

void StationHudViewModel::DescribeBindings(platform::BindingTypeBuilder<StationHudViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    b.Method("Patrol", &StationHudViewModel::Patrol);
}

void UiWindowMainMenu::DescribeBindings(platform::BindingTypeBuilder<UiWindowMainMenu>& b) {
    UiWindowBase::DescribeBindings(b);
    b.Method("StartDay", &UiWindowMainMenu::StartDay);
}

void LoadingScreenViewModel::BeginFlow(int expectedSteps) {
    _total = expectedSteps;
    _done = 0;
    _step.clear();
    OnPropertyChanged("Progress");
}

void LoadingScreenViewModel::Step(const std::string& name) {
    _step = name;
    // The cap keeps Progress within 0..1 when a flow reports more steps than it announced: with a
    // total of 3, the fourth Step still gives 3/3.
    if (_done < _total) ++_done;
    OnPropertyChanged("StepName");
    OnPropertyChanged("Progress");
}

void ErrorPopupViewModel::SetErrorText(const std::string& text) {
    if (text == _errorText) return;
    _errorText = text;
    OnPropertyChanged("ErrorText");
}

void ErrorPopupViewModel::SetIsAbleToClearCash(bool value) {
    _isAbleToClearCash = value;
    OnPropertyChanged("IsAbleToClearCash");
}

void ErrorPopupViewModel::SetConfirming(bool value) {
    if (_confirmingClear == value) return;
    _confirmingClear = value;
    OnPropertyChanged("IsConfirmingClear");
}

// Each enabling starts with clearing data not offered and no confirmation pending, so a caller
// that wants to offer it must call SetIsAbleToClearCash after the window is enabled. The error
// text is kept.
void ErrorPopupViewModel::OnEnable() {
    SetIsAbleToClearCash(false);
    SetConfirming(false);
}

void ErrorPopupViewModel::OnReloadClicked() {
    Close();
    _restart.RequestReload();
}

void ErrorPopupViewModel::OnClearCashClicked() { SetConfirming(true); }

void ErrorPopupViewModel::OnClearCashCanceled() { SetConfirming(false); }

// Acts only after OnClearCashClicked has set the flag. The flag is dropped before the request, so
// a second confirm does nothing until the player asks again.
void ErrorPopupViewModel::OnClearCashConfirmed() {
    if (!_confirmingClear) return;
    SetConfirming(false);
    Close();
    _restart.RequestClearDataAndReload();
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

// Shared by SetMale and SetFemale: mine is the field being set, other its rival, and clearOther
// the rival's setter, used so that the rival's own notification is raised too. Setting the present
// value again does nothing.
void PlayerAnalyticsWindowViewModel::SetChoice(bool& mine, bool& other, bool value, const char* name,
                                               void (PlayerAnalyticsWindowViewModel::*clearOther)(bool)) {
    if (value == mine) return;
    // Must run before mine is assigned. Switching from Male to Female calls SetMale(false) while
    // _female is still false, so that call ends there; with _female already true it would call
    // SetFemale(false) and undo the new choice.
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
    if (auto* data = _profile.Data()) data->wasShownGenderPopup = true;
    Close();
}

// Brings the age into 10..50: 9 becomes 10 and 51 becomes 50. SetAgeCount does not limit its
// value, so code that changes the age calls this afterwards.
void PlayerAnalyticsWindowViewModel::CheckValue() {
    if (_ageCount <= 9) SetAgeCount(10);
    if (_ageCount > 50) SetAgeCount(50);
}

// From the initial age of 0, one step up gives 1, which CheckValue raises to 10.
void PlayerAnalyticsWindowViewModel::Step(std::int32_t by) {
    SetAgeCount(_ageCount + by);
    CheckValue();
}

// The press itself counts as the first step; Tick adds more only if the button is still held after
// 0.3 s.
void PlayerAnalyticsWindowViewModel::holdAddingEventDown() {
    Step(1);
    _holdAdding = true;
    _timeLeft = 0.3f;
}

// Only arms the repeat. The single step of a click comes from ButtonSubtractionAge.
void PlayerAnalyticsWindowViewModel::holdSubtractionEventDown() {
    _holdSubtraction = true;
    _timeLeft = 0.3f;
}

void PlayerAnalyticsWindowViewModel::Tick(float delta) {
    const std::pair<bool, std::int32_t> buttons[] = {{_holdAdding, 1}, {_holdSubtraction, -1}};
    for (const auto& [held, by] : buttons) {
        if (!held) continue;
        _timeLeft -= delta;
        if (_timeLeft < 0) {
            Step(by);
            // Restarts from 0.1 instead of carrying the overshoot over. With frames of 0.125 s,
            // the countdown goes 0.3, 0.175, 0.05, -0.075: the third frame steps, and then every
            // frame does.
            _timeLeft = 0.1f;
        }
    }
}

void SettingsPopupViewModel::Init() {
    FindSound();
    for (const char* name : {"Language", "Languages", "Volume", "Music"}) OnPropertyChanged(name);
}

framework::ISoundService* SettingsPopupViewModel::FindSound() const {
    // A null result is not kept as final: the next call asks again, so a sound service that
    // appears later is still found. An empty _findSound is skipped.
    if (!_sound && _findSound) _sound = _findSound();
    return _sound;
}

std::string SettingsPopupViewModel::Localize(const std::string& language) const {
    return _localization.Converter()->GetString("Lid" + language);
}

std::vector<std::string> SettingsPopupViewModel::Languages() {
    std::vector<std::string> names;
    std::string joined;
    for (const auto& locale : _localization.Locales()) {
        names.push_back(Localize(locale));
        joined += (joined.empty() ? "" : ",") + names.back();
    }
    Log().Info("Ls:" + joined);
    return names;
}

// Takes the name as displayed, not the locale id, and finds the locale by translating each one in
// turn. An unknown name or the current locale changes nothing.
void SettingsPopupViewModel::SetLanguage(const std::string& displayName) {
    const auto locales = _localization.Locales();
    for (const auto& locale : locales) {
        if (Localize(locale) != displayName) continue;
        if (locale == _localization.Locale()) return;
        _localization.SetLocale(locale);
        // Both are raised because the names are themselves translated, so a new locale can change
        // the whole list.
        OnPropertyChanged("Language");
        OnPropertyChanged("Languages");
        return;
    }
}

bool SettingsPopupViewModel::Volume() const {
    auto* sound = FindSound();
    return sound && sound->SoundVolume() != 0;
}

void SettingsPopupViewModel::SetVolume(bool on) {
    // Volume() comes first because it may fill _sound through FindSound; testing _sound before it
    // could miss a service that is available.
    if (on == Volume() || !_sound) return;
    // On means full volume, so switching off and on again does not restore an earlier level.
    _sound->SetSoundVolume(on ? 1.0f : 0.0f);
    OnPropertyChanged("Volume");
}

bool SettingsPopupViewModel::Music() const {
    auto* sound = FindSound();
    return sound && sound->MusicVolume() != 0;
}

void SettingsPopupViewModel::SetMusic(bool on) {
    if (on == Music() || !_sound) return;
    _sound->SetMusicVolume(on ? 1.0f : 0.0f);
    OnPropertyChanged("Music");
}

void SettingsPopupViewModel::NextLanguage() {
    const auto locales = _localization.Locales();
    const auto at = std::find(locales.begin(), locales.end(), _localization.Locale());
    // A current locale that is not in the list leaves the language as it is.
    if (locales.empty() || at == locales.end()) return;
    const auto next = std::next(at) == locales.end() ? locales.begin() : std::next(at);
    SetLanguage(Localize(*next));
}

void UiWindowMainMenu::StartDay() {
    // The day is held weakly: if it is gone, there is nothing to un-pause, and the window still
    // closes.
    if (auto day = _day.lock()) {
        day->IsPaused = false;
        day->IsHudVisible = true;
    }
    Close();
}

}  // namespace precinct::startup
