/*
 * Describes the frame-rate toggle and applies it to the meter; the toggle's getter and listener
 * are tied to it by the ids in DependsOn.
 */
#include "cheats/classes/FPSCheatController.h"

namespace precinct::cheats {

framework::CheatClass<FPSCheatController> FPSCheatController::DescribeCheats() {
    using C = FPSCheatController;
    return {.Name = "FPS controller",
            .Methods = {{&C::OnToggleChange,
                         "fpsVisibility",
                         "Visibility",
                         {.Kind = framework::CheatMethodTypes::Toggle,
                          .Group = {"toggleFps", "FPS controller"},
                          .DependsOn = {"toggle_fps_get", "toggle_fps_listen"}}},
                        {&C::GetToggleState, "toggle_fps_get", "", {.Group = {"toggleFps", ""}, .Hidden = true}},
                        {&C::ConsoleListen, "toggle_fps_listen", "", {.Group = {"toggleFps", ""}}}}};
}

void FPSCheatController::OnToggleChange() {
    _isOn = !_isOn;
    // Listeners run after the flag has flipped, so GetToggleState already gives them the new
    // value, but before the meter has been switched.
    _onToggleChange.Invoke();
    _meter.SetActive(_isOn);
    _log.Info(std::string("[CHEATS]: FPS visibility switched to ") + (_isOn ? "True" : "False"));
}

}  // namespace precinct::cheats
