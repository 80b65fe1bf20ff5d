/*
 * Shows and changes the language and the two sound switches, holding no copy of their values:
 * getters read the localization manager and the sound service each time. The setters write there
 * and then notify the screen. The sound service may be missing at first, so the getters look it up
 * through FindSound; until it is found, both switches read as off and cannot be turned on.
 */
#include "startup/popups/SettingsPopupViewModel.h"

#include <algorithm>
#include <iterator>

namespace precinct::startup {

void SettingsPopupViewModel::DescribeBindings(platform::BindingTypeBuilder<SettingsPopupViewModel>& b) {
    using W = SettingsPopupViewModel;
    UiWindowBase::DescribeBindings(b);
    b.Property("Language", &W::Language)
        .Property("Volume", &W::Volume, &W::SetVolume)
        .Property("Music", &W::Music, &W::SetMusic)
        .Property("DeviceId", &W::DeviceId)
        .Method("NextLanguage", &W::NextLanguage);
}

void SettingsPopupViewModel::Init() {
    FindSound();
    for (const char* name : {"Language", "Languages", "Volume", "Music"}) OnPropertyChanged(name);
}

framework::ISoundService* SettingsPopupViewModel::FindSound() const {
    if (!_sound && _findSound) _sound = _findSound();
    return _sound;
}

// The text key is "Lid" plus the locale id, looked up through the current converter.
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

bool SettingsPopupViewModel::Volume() const {
    auto* sound = FindSound();
    // Every level but zero counts as on, so SetVolume(true) at 0.4 leaves it at 0.4.
    return sound && sound->SoundVolume() != 0;
}

void SettingsPopupViewModel::SetVolume(bool on) {
    if (on == Volume() || !_sound) return;
    _sound->SetSoundVolume(on ? 1.0f : 0.0f);
    OnPropertyChanged("Volume");
}

bool SettingsPopupViewModel::Music() const {
    auto* sound = FindSound();
    return sound && sound->MusicVolume() != 0;
}

void SettingsPopupViewModel::SetMusic(bool on) {
    // Music() must be read before _sound is tested, since it may be what finds the service.
    if (on == Music() || !_sound) return;
    _sound->SetMusicVolume(on ? 1.0f : 0.0f);
    OnPropertyChanged("Music");
}

void SettingsPopupViewModel::NextLanguage() {
    const auto locales = _localization.Locales();
    const auto at = std::find(locales.begin(), locales.end(), _localization.Locale());
    if (locales.empty() || at == locales.end()) return;
    // With locales a, b, c, the one after c is a. A single locale leads back to itself, and
    // SetLanguage then returns without a change.
    const auto next = std::next(at) == locales.end() ? locales.begin() : std::next(at);
    SetLanguage(Localize(*next));
}

}  // namespace precinct::startup
