#include "platform/tasks/Task.h"

namespace precinct::platform::detail {

namespace {

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const TaskCanceledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

TaskStateBase::~TaskStateBase() {
    // The last handle went while the coroutine was suspended: it never resumes. Its locals go now,
    // and the awaiters among them unregister from whatever they waited on.
    if (Frame) Frame.destroy();
}

void TaskStateBase::Resume() noexcept {
    // Whatever the coroutine does while it runs (dropping its own task included), its state and frame
    // stay alive until it suspends again.
    auto keep = shared_from_this();
    if (!Frame) return;
    if (Token.IsCancellationRequested()) {
        CancelSuspended();
        return;
    }
    Frame.resume();
}

void TaskStateBase::CancelSuspended() noexcept {
    auto keep = shared_from_this();
    auto frame = std::exchange(Frame, {});
    if (!frame) return;
    frame.destroy();
    Finish(TaskStatus::Canceled, nullptr);
}

void TaskStateBase::Finish(TaskStatus status, std::exception_ptr error) noexcept {
    auto keep = shared_from_this();
    Status = status;
    Error = std::move(error);
    if (auto* continuation = std::exchange(Continuation, nullptr)) continuation->OnTaskCompleted();
}

void TaskStateBase::FinishFromFrame() noexcept {
    Frame = {};
    if (!Error) {
        Finish(TaskStatus::Succeeded, nullptr);
    } else if (IsCancellation(Error)) {
        Finish(TaskStatus::Canceled, nullptr);
    } else {
        Finish(TaskStatus::Failed, Error);
    }
}

void TaskStateBase::SetContinuation(TaskContinuation& continuation) {
    if (Continuation) throw TaskUsageError("A task can be awaited by one coroutine at a time");
    Continuation = &continuation;
}

void TaskStateBase::RethrowIfUnsuccessful() const {
    switch (Status) {
        case TaskStatus::Pending:
            throw TaskUsageError("The task is still pending");
        case TaskStatus::Failed:
            std::rethrow_exception(Error);
        case TaskStatus::Canceled:
            throw TaskCanceledError();
        case TaskStatus::Succeeded:
            return;
    }
}

}  // namespace precinct::platform::detail
