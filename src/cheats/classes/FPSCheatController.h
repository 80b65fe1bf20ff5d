// Shows or hides the frame-rate meter (and the memory readout under it).
#pragma once

#include "cheats/overlays/FpsMeter.h"
#include "framework/cheats/CheatClass.h"
#include "platform/log/Log.h"

namespace precinct::cheats {

class FPSCheatController {
public:
    FPSCheatController(FpsMeter& meter, platform::ILog& log) : _meter(meter), _log(log) {}
    static framework::CheatClass<FPSCheatController> DescribeCheats();

    // Logs "[CHEATS]: FPS visibility switched to True" (or False).
    void OnToggleChange();
    bool GetToggleState() const { return _isOn; }
    void ConsoleListen(framework::CheatRefresh callback, bool subscribe) {
        _onToggleChange.Subscribe(callback, subscribe);
    }

private:
    FpsMeter& _meter;
    platform::ILog& _log;
    bool _isOn = false;
    framework::CheatRefreshList _onToggleChange;
};

}  // namespace precinct::cheats
