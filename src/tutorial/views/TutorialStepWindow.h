// One window of a tutorial canvas: closed (inactive) until a Window step opens it, done when it is
// closed again, by its own button (the bindable "Close"), a TutorialEventBinding, its timer or a named
// signal. While open it may hold the patrol day.
//
// Template settings: "pauseSimulation" (hold the day while open), "autoCloseOnTime" (seconds of frame
// time; 0 or less: never), "waitForGenericSignalToClose" (a signal name; empty: never).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/ViewModel.h"
#include "model/flow/ITutorialDayPause.h"
#include "platform/binding/BindingType.h"
#include "platform/di/SignalBus.h"

namespace precinct::tutorial {

class TutorialHighlight;

class TutorialStepWindow final : public framework::SceneViewModel {
public:
    // The day's pause of the loaded scenes, or null outside a patrol day.
    using DayPauseSource = std::function<std::shared_ptr<model::ITutorialDayPause>()>;

    TutorialStepWindow(platform::SignalBus& signals, DayPauseSource dayPause)
        : _signals(signals), _dayPause(std::move(dayPause)) {}
    static void DescribeBindings(platform::BindingTypeBuilder<TutorialStepWindow>& b);

    bool PauseSimulation() const { return _pauseSimulation; }
    void SetPauseSimulation(bool value) { _pauseSimulation = value; }
    float AutoCloseOnTime() const { return _autoCloseOnTime; }
    void SetAutoCloseOnTime(float seconds) { _autoCloseOnTime = seconds; }
    const std::string& WaitForGenericSignalToClose() const { return _closeSignal; }
    void SetWaitForGenericSignalToClose(std::string name) { _closeSignal = std::move(name); }

    // Switches the window's object off.
    void Close();
    bool IsOpen() const;
    // The element this window asks the player to press, or null for a window that only informs.
    TutorialHighlight* Highlight() const;

protected:
    void OnEnable() override;
    void Update(float delta) override;
    void OnDisable() override;

private:
    void OnSignal(const std::string& name);

    platform::SignalBus& _signals;
    DayPauseSource _dayPause;
    bool _pauseSimulation = false;
    float _autoCloseOnTime = 0;
    std::string _closeSignal;

    // The day this opening holds, until it closes; not kept alive: a day torn down (its scene unloaded
    // before the window closes) has nothing left to let go.
    std::weak_ptr<model::ITutorialDayPause> _heldDay;
    bool _timing = false;
    float _elapsed = 0;
    platform::SignalSubscription _listening;
};

}  // namespace precinct::tutorial
