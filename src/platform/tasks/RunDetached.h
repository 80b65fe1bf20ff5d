// Running a task that nobody owns or awaits (a button's route, a fire-and-forget load).
#pragma once

#include <memory>

#include "platform/log/Log.h"
#include "platform/tasks/Task.h"

namespace precinct::platform {

namespace detail {
void RunDetached(std::shared_ptr<TaskStateBase> state, ILog& log);
}  // namespace detail

// Keeps task alive until it ends, then forgets it. A failure is written to log once, as an error line
// "Detached task failed: <class>: <message>"; a cancellation is not a failure and is not logged.
// The log must outlive the task.
template <class T>
void RunDetached(Task<T> task, ILog& log) {
    auto state = detail::TaskAccess::State(task);
    if (!state) throw TaskUsageError("The task is empty");
    detail::RunDetached(std::move(state), log);
}

}  // namespace precinct::platform
