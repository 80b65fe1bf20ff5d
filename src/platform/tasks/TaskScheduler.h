// The main loop's scheduler: coroutines wait here for the next frame or for an amount of frame time.
//
// The frame loop calls Tick(delta) once per frame; every resumption of a waiting coroutine happens
// inside Tick, in the order the waits began. A wait that begins during a Tick (from a coroutine resumed
// by it) is served by a later Tick, never by the running one.
#pragma once

#include <coroutine>
#include <cstddef>
#include <vector>

#include "platform/tasks/Task.h"

namespace precinct::platform {

class TaskScheduler;

// What NextFrame() and Delay() give; only for co_await in a Task coroutine.
class [[nodiscard]] FrameAwaiter {
public:
    FrameAwaiter(TaskScheduler& scheduler, double seconds) : _scheduler(&scheduler), _seconds(seconds) {}
    ~FrameAwaiter();
    FrameAwaiter(const FrameAwaiter&) = delete;
    FrameAwaiter& operator=(const FrameAwaiter&) = delete;

    // Ready at once (and throwing TaskCanceledError) only when the scheduler is being destroyed.
    bool await_ready() noexcept;
    template <detail::OurPromise P>
    void await_suspend(std::coroutine_handle<P> coroutine) {
        _waiting = &coroutine.promise().StateBase();
        Enqueue();
    }
    void await_resume() const;

private:
    friend class TaskScheduler;
    void Enqueue();

    TaskScheduler* _scheduler;
    double _seconds;
    double _due = 0;
    detail::TaskStateBase* _waiting = nullptr;
    bool _queued = false;
    bool _canceled = false;
};

class TaskScheduler {
public:
    // Waits accept frame time this much short of their delay, so float frame times that should add up
    // to the delay (30 frames of 1/60 s for 0.5 s) do.
    static constexpr double kTolerance = 1e-6;

    TaskScheduler() = default;
    // Coroutines still waiting here end canceled: they are destroyed without resuming.
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // One frame: adds deltaSeconds to the frame time and resumes every coroutine whose wait is over.
    // Not re-entrant: a coroutine resumed here cannot tick.
    void Tick(float deltaSeconds);

    // Resumes the awaiting coroutine in the next Tick.
    FrameAwaiter NextFrame() { return FrameAwaiter(*this, 0.0); }
    // Resumes it in the first Tick by which the frame time since the wait began reaches seconds
    // (at least the next Tick, so a zero or negative delay is the next frame).
    FrameAwaiter Delay(double seconds) { return FrameAwaiter(*this, seconds > 0 ? seconds : 0.0); }

    // Sum of all Tick deltas so far.
    double Time() const { return _time; }
    std::size_t WaitingCount() const { return _waiting.size(); }

private:
    friend class FrameAwaiter;
    void Add(FrameAwaiter& awaiter);
    void Remove(FrameAwaiter& awaiter);

    double _time = 0;
    bool _ticking = false;
    bool _closing = false;
    std::vector<FrameAwaiter*> _waiting;  // in the order the waits began
    std::vector<FrameAwaiter*> _due;      // being resumed by the running Tick; null once gone
};

}  // namespace precinct::platform
