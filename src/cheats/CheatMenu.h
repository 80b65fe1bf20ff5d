// The cheat menu of one run: the registry, the panel and the debug overlays. The start-up chain's
// InitializeCheatsCommand registers the cheat classes and hands them to the panel; the desktop window
// calls Frame() inside its ImGui frame, above the game's picture.
#pragma once

#include <memory>

#include "cheats/overlays/FpsMeter.h"
#include "cheats/panel/CheatPanel.h"
#include "cheats/registry/CheatService.h"

namespace precinct::cheats {

class CheatMenu {
public:
    CheatMenu(ICheatService& service, FpsMeter& meter, platform::ILog& log)
        : _service(service), _meter(meter), _panel(log) {}

    // Registers every cheat class and shows them; the panel opens at once when the preference says so.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    // One ImGui frame of the overlays and the panel.
    void Frame(const CheatFrameInput& input);
    // Whether the menu puts anything on screen (the window keeps drawing while it does).
    bool IsDrawing() const { return _panel.IsShown() || _meter.IsActive(); }

    CheatPanel& Panel() { return _panel; }

private:
    ICheatService& _service;
    FpsMeter& _meter;
    CheatPanel _panel;
    bool _initialized = false;
};

}  // namespace precinct::cheats
