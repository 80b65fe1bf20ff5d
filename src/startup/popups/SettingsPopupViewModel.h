// The settings popup: the language (cycled by its button), the sound and music switches, the device id.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "framework/services/sound/SoundService.h"
#include "framework/ui/UiWindowBase.h"
#include "platform/binding/BindingSetup.h"

namespace precinct::startup {

class SettingsPopupViewModel final : public framework::UiWindowBase {
public:
    // The sound service is looked up on first need; null when none exists.
    SettingsPopupViewModel(framework::ILocalizationManager& localization,
                           std::function<framework::ISoundService*()> findSound)
        : _localization(localization), _findSound(std::move(findSound)) {}
    static void DescribeBindings(platform::BindingTypeBuilder<SettingsPopupViewModel>& b);

    // Finds the sound service when none is held, then refreshes every shown value: the texts may have
    // been loaded, or the sound service found, since the window was made.
    void Init();
    std::vector<std::string> Languages();
    std::string Localize(const std::string& language) const;
    std::string Language() const { return Localize(_localization.Locale()); }
    void SetLanguage(const std::string& displayName);
    // The language button: the locale after the current one, in the manager's order, wrapping round.
    void NextLanguage();
    bool Volume() const;
    void SetVolume(bool on);
    bool Music() const;
    void SetMusic(bool on);
    std::string DeviceId() const { return {}; }

private:
    // The held sound service, looked up once one exists (a cache: reading Volume may fill it).
    framework::ISoundService* FindSound() const;

    framework::ILocalizationManager& _localization;
    std::function<framework::ISoundService*()> _findSound;
    mutable framework::ISoundService* _sound = nullptr;
};

}  // namespace precinct::startup
