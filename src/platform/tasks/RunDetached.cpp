#include "platform/tasks/RunDetached.h"

#include <string>
#include <utility>

namespace precinct::platform::detail {

namespace {

void LogFailure(const TaskStateBase& state, ILog& log) {
    if (state.Status == TaskStatus::Failed) log.Error("Detached task failed: " + DescribeException(state.Error));
}

// Owns the task until it ends. Every pending task ends at the latest when what it waits on goes away
// (a scheduler or completion source that is destroyed cancels its waiters), so none is kept forever.
class DetachedRun final : public TaskContinuation {
public:
    DetachedRun(std::shared_ptr<TaskStateBase> state, ILog& log) : _state(std::move(state)), _log(log) {}
    void OnTaskCompleted() noexcept override {
        LogFailure(*_state, _log);
        delete this;
    }

private:
    std::shared_ptr<TaskStateBase> _state;
    ILog& _log;
};

}  // namespace

void RunDetached(std::shared_ptr<TaskStateBase> state, ILog& log) {
    if (state->Status != TaskStatus::Pending) {
        LogFailure(*state, log);
        return;
    }
    auto run = std::make_unique<DetachedRun>(state, log);
    state->SetContinuation(*run);
    run.release();  // deletes itself when the task ends
}

}  // namespace precinct::platform::detail
