#include "startup/popups/Popups.h"

#include <algorithm>

namespace precinct::startup {

void LoadingScreenViewModel::BeginFlow(int expectedSteps) {
    _total = expectedSteps;
    _done = 0;
    _step.clear();
    OnPropertyChanged("Progress");
}

void LoadingScreenViewModel::Step(const std::string& name) {
    _step = name;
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

void PlayerAnalyticsWindowViewModel::SetChoice(bool& mine, bool& other, bool value, const char* name,
                                               void (PlayerAnalyticsWindowViewModel::*clearOther)(bool)) {
    if (value == mine) return;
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
    framework::AnalyticsParameters parameters{{"gender", std::string(_female ? "female" : "male")},
                                              {"age", _ageCount}};
    _analytics.SendEvent("user_info", std::move(parameters), false);
    if (auto& data = _profile.Data()) data->wasShownGenderPopup = true;
    Close();
}

void PlayerAnalyticsWindowViewModel::CheckValue() {
    if (_ageCount <= 9) SetAgeCount(10);
    if (_ageCount > 50) SetAgeCount(50);
}

void PlayerAnalyticsWindowViewModel::Step(std::int32_t by) {
    SetAgeCount(_ageCount + by);
    CheckValue();
}

void PlayerAnalyticsWindowViewModel::holdAddingEventDown() {
    Step(1);
    _holdAdding = true;
    _timeLeft = 0.3f;
}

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
            _timeLeft = 0.1f;
        }
    }
}

void SettingsPopupViewModel::Init() {
    if (!_sound && _findSound) _sound = _findSound();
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
    _log.Info("Ls:" + joined);
    return names;
}

void SettingsPopupViewModel::SetLanguage(const std::string& displayName) {
    const auto locales = _localization.Locales();
    for (const auto& locale : locales) {
        if (Localize(locale) != displayName) continue;
        if (locale == _localization.Locale()) return;
        _localization.SetLocale(locale);
        OnPropertyChanged("Language");
        OnPropertyChanged("Languages");
        return;
    }
}

bool SettingsPopupViewModel::Volume() {
    Init();
    return _sound && _sound->SoundVolume() != 0;
}

void SettingsPopupViewModel::SetVolume(bool on) {
    if (on == Volume() || !_sound) return;
    _sound->SetSoundVolume(on ? 1.0f : 0.0f);
    OnPropertyChanged("Volume");
}

bool SettingsPopupViewModel::Music() {
    Init();
    return _sound && _sound->MusicVolume() != 0;
}

void SettingsPopupViewModel::SetMusic(bool on) {
    if (on == Music() || !_sound) return;
    _sound->SetMusicVolume(on ? 1.0f : 0.0f);
    OnPropertyChanged("Music");
}

void UiWindowMainMenu::Start() {
    if (auto day = _day.lock()) {
        day->IsPaused = false;
        day->IsHudVisible = true;
    }
    Close();
}

}  // namespace precinct::startup
