// Named persistent timers: each finishes once, on the first tick whose clock sample is later than its end,
// and survives restarts as the save chunk "TIMERS".
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/save/SaveDataProvider.h"
#include "framework/update/GTime.h"
#include "framework/update/Updatable.h"
#include "platform/scene/Signal.h"
#include "platform/time/Clock.h"

namespace precinct::framework {

struct TimerModel {
    std::string Id;  // compared exactly (case-sensitive)
    platform::UtcTime StartDateTime;
    platform::UtcTime EndDateTime;
    bool operator==(const TimerModel&) const = default;
};

// "Timer with id [<id>] not found!"
class TimerNotFoundError : public std::runtime_error {
public:
    explicit TimerNotFoundError(const std::string& id);
};

// A "TIMERS" chunk that could not be read; the message says what and where.
class TimerDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ITimerService {
public:
    virtual ~ITimerService() = default;
    // Raised with the id of each finished timer, in the order the timers were last set.
    virtual platform::Signal<const std::string&>& OnTimerFinish() = 0;
    // Starts (or restarts, moving it to the end of the list) the timer: from now, ending after delay.
    // An end outside the years 0001-9999 throws std::out_of_range and changes nothing.
    virtual void SetTimer(const std::string& id, platform::TimeSpan delay) = 0;
    // Drops the timer without finishing it: no event is raised for it and the next save leaves it out.
    // Safe from a finish handler during the tick. Returns whether a timer had that id; the timer whose
    // event is being raised has already left the list.
    virtual bool RemoveTimer(const std::string& id) = 0;
    virtual bool HasTimer(const std::string& id) const = 0;
    // The time left, negative once passed; throws TimerNotFoundError for an unknown id.
    virtual platform::TimeSpan GetTimer(const std::string& id) const = 0;
    // A copy of the record; throws TimerNotFoundError for an unknown id.
    virtual TimerModel GetTimerModel(const std::string& id) const = 0;
};

class TimerService final : public ITimerService, public ISaveDataProvider, public IUpdatable {
public:
    // Enrols itself; the clock must already be enrolled in the same queue, so it samples first.
    TimerService(IUpdateService& updateService, const GTime& gTime);
    ~TimerService() override { Dispose(); }
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    platform::Signal<const std::string&>& OnTimerFinish() override { return _onTimerFinish; }
    void SetTimer(const std::string& id, platform::TimeSpan delay) override;
    bool RemoveTimer(const std::string& id) override;
    bool HasTimer(const std::string& id) const override;
    platform::TimeSpan GetTimer(const std::string& id) const override;
    TimerModel GetTimerModel(const std::string& id) const override;

    const std::string& Key() const override { return _key; }
    // A JSON array of {"Id", "StartDateTime", "EndDateTime"} in list order, without indentation.
    std::optional<std::string> GetData() const override;
    // Reads the whole text first: a bad text throws TimerDataError and leaves the list as it was.
    void SetData(const std::optional<std::string>& jsonData) override;

    // Finishes every timer whose end is earlier than the clock's sample. Each one leaves the list just
    // before its event is raised: a save written during the event no longer holds it, and a handler that
    // sets the same id again keeps its new timer. A failing handler ends the tick (the update queue logs
    // it); the timers still due finish on the next tick, and none finishes twice.
    void DoUpdate(float delta) override;
    int UpdateQueue() const override { return 0; }
    // Leaves the queue.
    void Dispose() { _updateService.RemoveFromUpdateQueue(*this); }

private:
    const TimerModel* Find(const std::string& id) const;

    IUpdateService& _updateService;
    const GTime& _gTime;
    const std::string _key = "TIMERS";
    platform::Signal<const std::string&> _onTimerFinish;
    std::vector<TimerModel> _timers;
    std::uint64_t _changes = 0;  // counts edits of the list, so a tick knows when a handler made one
};

}  // namespace precinct::framework
