// The game clock: the current UTC time, sampled once per tick so that every reading within one frame agrees.
#pragma once

#include "framework/update/Updatable.h"
#include "platform/time/Clock.h"

namespace precinct::framework {

// Enrolled in queue 0 of the general update service from construction; build it before anything that
// reads it in the same queue, so that it samples first on every frame.
class GTime final : public IUpdatable {
public:
    GTime(IUpdateService& updateService, const platform::IUtcClock& clock);
    ~GTime() override { Dispose(); }
    GTime(const GTime&) = delete;
    GTime& operator=(const GTime&) = delete;

    platform::UtcTime Now() const { return _now; }

    void DoUpdate(float delta) override;
    int UpdateQueue() const override { return 0; }
    // Leaves the queue.
    void Dispose() { _updateService.RemoveFromUpdateQueue(*this); }

private:
    IUpdateService& _updateService;
    const platform::IUtcClock& _clock;
    platform::UtcTime _now;
};

}  // namespace precinct::framework
