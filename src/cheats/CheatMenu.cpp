/*
 * Gives the panel its cheats once, then runs meter and panel each frame.
 */
#include "cheats/CheatMenu.h"

namespace precinct::cheats {

void CheatMenu::Initialize() {
    if (_initialized) return;
    // Set before the work, so a repeated call does nothing.
    _initialized = true;
    _panel.Initialize(_service.ShowOnStart());
    _panel.DisplayCheats(_service.RegisterCheats("InitializeCheatsCommand"));
}

void CheatMenu::Frame(const CheatFrameInput& input) {
    _meter.Update(input.Delta);
    _meter.Draw();
    _panel.Frame(input);
}

}  // namespace precinct::cheats
