// The application popups as windows of the window manager: the loading window (with the chain's
// progress), the error popup, the player questionnaire and the settings popup; and the two windows of
// later subsystems that the loading flows show (the station HUD, the pre-patrol window), kept minimal
// until those subsystems bring theirs. Each is made once from its template "Ui/<ClassName>".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "framework/routing/AppRouter.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/sound/SoundService.h"
#include "framework/ui/UiWindowBase.h"
#include "framework/ui/ViewModel.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "platform/binding/BindingSetup.h"
#include "startup/StartupContracts.h"

namespace precinct::startup {

class LoadingScreenViewModel final : public framework::UiWindowBase {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<LoadingScreenViewModel>& b);

    // The bar over the chain's steps: the number of steps reported of the expected total, 0..1.
    float Progress() const { return _total > 0 ? static_cast<float>(_done) / static_cast<float>(_total) : 0.0f; }
    const std::string& StepName() const { return _step; }
    void BeginFlow(int expectedSteps);
    void Step(const std::string& name);

private:
    int _total = 0;
    int _done = 0;
    std::string _step;
};

// What the error popup's buttons ask of the application: both rebuild its services from scratch.
class IApplicationRestart {
public:
    virtual ~IApplicationRestart() = default;
    virtual void RequestReload() = 0;
    // Deletes every preference after keeping a backup of the save.
    virtual void RequestClearDataAndReload() = 0;
};

class ErrorPopupViewModel final : public framework::UiWindowBase {
public:
    explicit ErrorPopupViewModel(IApplicationRestart& restart) : _restart(restart) {}
    static void DescribeBindings(platform::BindingTypeBuilder<ErrorPopupViewModel>& b);

    const std::string& ErrorText() const { return _errorText; }
    void SetErrorText(const std::string& text);
    bool IsAbleToClearCash() const { return _isAbleToClearCash; }
    void SetIsAbleToClearCash(bool value);
    // True after the clear-data button until it is confirmed or cancelled.
    bool IsConfirmingClear() const { return _confirmingClear; }

    void UpdateModel(const std::string& errorText) { SetErrorText(errorText); }
    void OnReloadClicked();
    // Asks for confirmation first; nothing is deleted until OnClearCashConfirmed.
    void OnClearCashClicked();
    void OnClearCashConfirmed();
    void OnClearCashCanceled();

protected:
    void OnEnable() override;

private:
    void SetConfirming(bool value);
    IApplicationRestart& _restart;
    std::string _errorText;
    bool _isAbleToClearCash = false;
    bool _confirmingClear = false;
};

class PlayerAnalyticsWindowViewModel final : public framework::UiWindowBase {
public:
    PlayerAnalyticsWindowViewModel(framework::IAnalyticsService& analytics, model::IPlayerGlobalParameters& profile)
        : _analytics(analytics), _profile(profile) {}
    static void DescribeBindings(platform::BindingTypeBuilder<PlayerAnalyticsWindowViewModel>& b);

    bool Male() const { return _male; }
    void SetMale(bool value) { SetChoice(_male, _female, value, "Male", &PlayerAnalyticsWindowViewModel::SetFemale); }
    bool Female() const { return _female; }
    void SetFemale(bool value) { SetChoice(_female, _male, value, "Female", &PlayerAnalyticsWindowViewModel::SetMale); }
    std::int32_t AgeCount() const { return _ageCount; }
    void SetAgeCount(std::int32_t value);
    bool IsInteractive() const { return _isInteractive; }
    void SetIsInteractive(bool value);

    void Fill() { SetAgeCount(10); }
    void ButtonPlayerAnalytics();
    void CheckValue();
    void holdAddingEventDown();
    void holdAddingEventUp() { _holdAdding = false; }
    void ButtonAddingAge() { CheckValue(); }
    void AddingAge() { CheckValue(); }
    void holdSubtractionEventDown();
    void holdSubtractionEventUp() { _holdSubtraction = false; }
    void ButtonSubtractionAge() { Step(-1); }
    void SubtractionAge() { Step(-1); }
    // The held buttons' repeat, once per frame with the scaled frame time.
    void Tick(float delta);

protected:
    void Update(float delta) override { Tick(delta); }

private:
    void SetChoice(bool& mine, bool& other, bool value, const char* name,
                   void (PlayerAnalyticsWindowViewModel::*clearOther)(bool));
    void Step(std::int32_t by);

    framework::IAnalyticsService& _analytics;
    model::IPlayerGlobalParameters& _profile;
    bool _male = false;
    bool _female = false;
    std::int32_t _ageCount = 0;
    bool _isInteractive = false;
    bool _holdAdding = false;
    bool _holdSubtraction = false;
    float _timeLeft = 0;
};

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

// A button's component that opens the settings from any screen: it runs "App/Settings".
class SettingsEntryPointViewModel final : public framework::SceneViewModel {
public:
    explicit SettingsEntryPointViewModel(framework::IAppRouter& appRouter) : _appRouter(appRouter) {}
    static void DescribeBindings(platform::BindingTypeBuilder<SettingsEntryPointViewModel>& b);
    // The route runs on; a failure of it is logged as the button action's unhandled error.
    void Open();

private:
    framework::IAppRouter& _appRouter;
};

// The station screens' HUD as far as the start-up needs it: a top bar with the title and a patrol
// button that asks for the patrol flow.
class StationHudViewModel final : public framework::UiWindowBase {
public:
    // startPatrol is null when nothing can start a patrol; the button then does nothing.
    explicit StationHudViewModel(std::function<void()> startPatrol = {}) : _startPatrol(std::move(startPatrol)) {}
    static void DescribeBindings(platform::BindingTypeBuilder<StationHudViewModel>& b);
    void Patrol() {
        if (_startPatrol) _startPatrol();
    }

private:
    std::function<void()> _startPatrol;
};

// The patrol subsystem's pre-patrol window, minimal; StartDay() un-pauses the day. (Not Start(): that
// is the component's own first-frame hook.)
class UiWindowMainMenu final : public framework::UiWindowBase {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<UiWindowMainMenu>& b);
    void Attach(std::weak_ptr<SimulationData> day) { _day = std::move(day); }
    void StartDay();

private:
    std::weak_ptr<SimulationData> _day;
};

}  // namespace precinct::startup
