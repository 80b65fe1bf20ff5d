#include "platform/tasks/TaskScheduler.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace precinct::platform {

FrameAwaiter::~FrameAwaiter() {
    // The coroutine was destroyed while it waited.
    if (_queued) _scheduler->Remove(*this);
}

bool FrameAwaiter::await_ready() noexcept {
    _canceled = _scheduler->_closing;
    return _canceled;
}

void FrameAwaiter::await_resume() const {
    if (_canceled) throw TaskCanceledError();
}

void FrameAwaiter::Enqueue() { _scheduler->Add(*this); }

void TaskScheduler::Add(FrameAwaiter& awaiter) {
    awaiter._due = _time + awaiter._seconds;
    awaiter._queued = true;
    _waiting.push_back(&awaiter);
}

void TaskScheduler::Remove(FrameAwaiter& awaiter) {
    awaiter._queued = false;
    if (auto found = std::find(_waiting.begin(), _waiting.end(), &awaiter); found != _waiting.end()) {
        _waiting.erase(found);
        return;
    }
    std::replace(_due.begin(), _due.end(), &awaiter, static_cast<FrameAwaiter*>(nullptr));
}

void TaskScheduler::Tick(float deltaSeconds) {
    if (_ticking) throw TaskUsageError("TaskScheduler::Tick is not re-entrant");
    _ticking = true;
    struct Reset {
        TaskScheduler& Scheduler;
        ~Reset() {
            Scheduler._due.clear();
            Scheduler._ticking = false;
        }
    } reset{*this};

    _time += deltaSeconds;
    auto kept = _waiting.begin();
    for (FrameAwaiter* awaiter : _waiting) {
        if (_time + kTolerance >= awaiter->_due) {
            _due.push_back(awaiter);
        } else {
            *kept++ = awaiter;
        }
    }
    _waiting.erase(kept, _waiting.end());

    // Indexed, and each slot cleared before its resumption: a resumed coroutine may destroy others
    // that are due (their slots become null) and start new waits (they go to _waiting).
    for (std::size_t i = 0; i < _due.size(); ++i) {
        FrameAwaiter* awaiter = std::exchange(_due[i], nullptr);
        if (!awaiter) continue;
        awaiter->_queued = false;
        awaiter->_waiting->Resume();
    }
}

TaskScheduler::~TaskScheduler() {
    _closing = true;
    std::vector<std::shared_ptr<detail::TaskStateBase>> waiting;
    for (auto* list : {&_waiting, &_due}) {
        for (FrameAwaiter* awaiter : *list) {
            if (!awaiter) continue;
            awaiter->_queued = false;
            waiting.push_back(awaiter->_waiting->shared_from_this());
        }
        list->clear();
    }
    // An awaiter of one of these may run on (its own owner is alive) and meet a closing scheduler:
    // its wait ends at once with TaskCanceledError.
    for (auto& state : waiting) state->CancelSuspended();
}

}  // namespace precinct::platform
