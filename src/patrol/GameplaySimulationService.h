// The day's per-frame driver: the lighting rig's frame step always, and one world tick of speed x frame
// time while no pause reason is set. Joins the update queue when the day starts.
#pragma once

#include "framework/update/UpdatableService.h"
#include "patrol/SimulationData.h"
#include "patrol/ambient/Ambient.h"
#include "platform/di/Disposable.h"
#include "platform/log/Log.h"

namespace precinct::patrol {

class GameplaySimulationService final : public framework::UpdatableService, public platform::IDisposable {
public:
    GameplaySimulationService(framework::IUpdateService& update, SimulationData& data, ILightingSystem& lighting,
                              platform::ILog& log)
        : UpdatableService(update), _data(data), _lighting(lighting), _log(log) {}

    void Begin() override;
    void DoUpdate(float delta) override;
    void Dispose() override { End(); }

    int Ticks() const { return _ticks; }

private:
    SimulationData& _data;
    ILightingSystem& _lighting;
    platform::ILog& _log;
    int _ticks = 0;
};

}  // namespace precinct::patrol
