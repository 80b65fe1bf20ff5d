// Task<T>: the result of a C++20 coroutine, resumed on the main thread.
//
// - A coroutine returning Task<T> starts at once and runs until its first suspension.
// - The Task owns its coroutine: destroying a pending Task destroys the suspended coroutine (its locals
//   are destroyed, it never resumes, and whatever it waited on forgets it). RunDetached (RunDetached.h)
//   lets a task run on without an owner.
// - `co_await task` waits for it and gives its value (a reference for an lvalue task, the moved value
//   for an rvalue), rethrows its failure, or throws TaskCanceledError when it was canceled. One coroutine
//   at a time may await a task.
// - A coroutine body that lets TaskCanceledError escape ends canceled; any other exception ends it failed.
// - A coroutine with a CancellationToken parameter is bound to it (see Cancellation.h).
// - Status(), Exception() and Result() read a task synchronously.
// Completions resume their awaiter inline; suspensions always unwind back to whoever resumed, so the
// stack only holds the awaits that are nested in each other, never one frame per loop iteration.
#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/tasks/Cancellation.h"

namespace precinct::platform {

enum class TaskStatus { Pending, Succeeded, Failed, Canceled };

class TaskCanceledError : public std::runtime_error {
public:
    TaskCanceledError() : std::runtime_error("The task was canceled") {}
};

// Misuse: reading the result of a pending task, awaiting one task from two coroutines, completing a
// source twice, using an empty (moved-from or default) task.
class TaskUsageError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {

// Told once when the task it waits on has ended.
class TaskContinuation {
public:
    virtual ~TaskContinuation() = default;
    virtual void OnTaskCompleted() noexcept = 0;
};

class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    TaskStateBase() = default;
    virtual ~TaskStateBase();
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    // Resumes the suspended coroutine, or destroys it when its token has been canceled.
    void Resume() noexcept;
    // Destroys the suspended coroutine and ends the task canceled.
    void CancelSuspended() noexcept;
    // Ends the task and tells its awaiter.
    void Finish(TaskStatus status, std::exception_ptr error) noexcept;
    // From the coroutine's final suspension point; the coroutine frame then destroys itself.
    void FinishFromFrame() noexcept;
    void SetContinuation(TaskContinuation& continuation);
    void RethrowIfUnsuccessful() const;

    TaskStatus Status = TaskStatus::Pending;
    std::exception_ptr Error;       // the failure, or what escaped the coroutine body until it finished
    std::coroutine_handle<> Frame;  // the coroutine while it has not finished; owned by this state
    CancellationToken Token;
    TaskContinuation* Continuation = nullptr;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    std::optional<T> Value;
};

template <>
class TaskState<void> final : public TaskStateBase {};

// Reaches the state behind a task, for the pieces of this library that are not Task itself.
struct TaskAccess {
    template <class T>
    static const std::shared_ptr<TaskState<T>>& State(const Task<T>& task) {
        return task._state;
    }
    template <class T>
    static Task<T> Make(std::shared_ptr<TaskState<T>> state) {
        return Task<T>(std::move(state));
    }
};

class PromiseBase {
public:
    // Sees the coroutine's parameters: a CancellationToken among them binds the coroutine to it.
    template <class... Args>
    explicit PromiseBase(Args&... args) {
        (AdoptToken(args), ...);
    }

    std::suspend_never initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter {
        TaskStateBase* State;
        // Ends the task here and does not suspend, so the frame destroys itself right after.
        bool await_ready() const noexcept {
            State->FinishFromFrame();
            return true;
        }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {_state}; }

    void unhandled_exception() noexcept { _state->Error = std::current_exception(); }

    TaskStateBase& StateBase() const noexcept { return *_state; }

protected:
    template <class T, class Promise>
    Task<T> MakeTask(Promise& promise) {
        auto state = std::make_shared<TaskState<T>>();
        state->Frame = std::coroutine_handle<Promise>::from_promise(promise);
        state->Token = _token;
        _state = state.get();
        return TaskAccess::Make<T>(std::move(state));
    }

    TaskStateBase* _state = nullptr;  // alive while the coroutine runs or is suspended

private:
    void AdoptToken(const CancellationToken& token) { _token = token; }
    template <class A>
    void AdoptToken(const A&) {}

    CancellationToken _token;
};

template <class T>
class TaskPromise final : public PromiseBase {
public:
    using PromiseBase::PromiseBase;
    Task<T> get_return_object() { return MakeTask<T>(*this); }
    template <class U = T>
    void return_value(U&& value) {
        static_cast<TaskState<T>*>(_state)->Value.emplace(std::forward<U>(value));
    }
};

template <>
class TaskPromise<void> final : public PromiseBase {
public:
    using PromiseBase::PromiseBase;
    Task<void> get_return_object();
    void return_void() const noexcept {}
};

template <class P>
concept OurPromise = std::derived_from<P, PromiseBase>;

template <class T, bool MoveValue>
class TaskAwaiter final : public TaskContinuation {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}
    ~TaskAwaiter() override {
        if (_state->Continuation == this) _state->Continuation = nullptr;
    }
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;

    bool await_ready() const noexcept { return _state->Status != TaskStatus::Pending; }
    template <OurPromise P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
        _awaiting = &awaiting.promise().StateBase();
        _state->SetContinuation(*this);
    }
    std::conditional_t<MoveValue || std::is_void_v<T>, T, std::add_lvalue_reference_t<T>> await_resume() const {
        _state->RethrowIfUnsuccessful();
        if constexpr (std::is_void_v<T>) {
            return;
        } else if constexpr (MoveValue) {
            return std::move(*_state->Value);
        } else {
            return *_state->Value;
        }
    }
    void OnTaskCompleted() noexcept override { _awaiting->Resume(); }

private:
    std::shared_ptr<TaskState<T>> _state;
    TaskStateBase* _awaiting = nullptr;
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;

    // An empty task: only assignment and IsValid() may be used.
    Task() = default;
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    template <class U>
    requires(!std::is_void_v<T>) static Task FromResult(U&& value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->Value.emplace(std::forward<U>(value));
        state->Status = TaskStatus::Succeeded;
        return Task(std::move(state));
    }
    static Task Completed() requires std::is_void_v<T> { return Ended(TaskStatus::Succeeded, nullptr); }
    static Task FromException(std::exception_ptr error) {
        if (!error) throw TaskUsageError("A failed task needs an exception");
        return Ended(TaskStatus::Failed, std::move(error));
    }
    static Task FromCanceled() { return Ended(TaskStatus::Canceled, nullptr); }

    bool IsValid() const noexcept { return static_cast<bool>(_state); }
    TaskStatus Status() const { return State().Status; }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    // The failure of a failed task; null otherwise.
    std::exception_ptr Exception() const { return Status() == TaskStatus::Failed ? State().Error : nullptr; }
    // The value of a task that succeeded; rethrows a failure, throws TaskCanceledError when canceled and
    // TaskUsageError while pending.
    std::add_lvalue_reference_t<T> Result() const {
        auto& state = State();
        state.RethrowIfUnsuccessful();
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            return *state.Value;
        }
    }

    auto operator co_await() const& { return detail::TaskAwaiter<T, false>(Checked()); }
    auto operator co_await() && { return detail::TaskAwaiter<T, true>(std::move(Checked())); }

private:
    friend struct detail::TaskAccess;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

    static Task Ended(TaskStatus status, std::exception_ptr error) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->Status = status;
        state->Error = std::move(error);
        return Task(std::move(state));
    }
    const std::shared_ptr<detail::TaskState<T>>& Checked() const {
        if (!_state) throw TaskUsageError("The task is empty");
        return _state;
    }
    std::shared_ptr<detail::TaskState<T>>& Checked() {
        if (!_state) throw TaskUsageError("The task is empty");
        return _state;
    }
    detail::TaskState<T>& State() const { return *Checked(); }

    std::shared_ptr<detail::TaskState<T>> _state;
};

inline Task<void> detail::TaskPromise<void>::get_return_object() { return MakeTask<void>(*this); }

// The producer side of a task that no coroutine computes (a scene load, a window being shown).
// Destroying a source whose task is still pending ends the task canceled, so no awaiter waits forever.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}
    ~TaskCompletionSource() { Abandon(); }
    TaskCompletionSource(TaskCompletionSource&& other) noexcept = default;
    TaskCompletionSource& operator=(TaskCompletionSource&& other) noexcept {
        if (this != &other) {
            Abandon();
            _state = std::move(other._state);
        }
        return *this;
    }
    TaskCompletionSource(const TaskCompletionSource&) = delete;
    TaskCompletionSource& operator=(const TaskCompletionSource&) = delete;

    // A handle on the task; it may be taken more than once, but one coroutine at a time awaits it.
    Task<T> GetTask() const { return detail::TaskAccess::Make<T>(Checked()); }
    bool IsCompleted() const { return Checked()->Status != TaskStatus::Pending; }

    template <class U>
    requires(!std::is_void_v<T>) bool TrySetResult(U&& value) {
        if (IsCompleted()) return false;
        _state->Value.emplace(std::forward<U>(value));
        _state->Finish(TaskStatus::Succeeded, nullptr);
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> { return TryEnd(TaskStatus::Succeeded, nullptr); }
    bool TrySetException(std::exception_ptr error) {
        if (!error) throw TaskUsageError("A failed task needs an exception");
        return TryEnd(TaskStatus::Failed, std::move(error));
    }
    bool TrySetCanceled() { return TryEnd(TaskStatus::Canceled, nullptr); }

    // As the Try forms, but completing a task twice is a TaskUsageError.
    template <class U>
    requires(!std::is_void_v<T>) void SetResult(U&& value) { Require(TrySetResult(std::forward<U>(value))); }
    void SetResult() requires std::is_void_v<T> { Require(TrySetResult()); }
    void SetException(std::exception_ptr error) { Require(TrySetException(std::move(error))); }
    void SetCanceled() { Require(TrySetCanceled()); }

private:
    const std::shared_ptr<detail::TaskState<T>>& Checked() const {
        if (!_state) throw TaskUsageError("The completion source is empty");
        return _state;
    }
    bool TryEnd(TaskStatus status, std::exception_ptr error) {
        if (IsCompleted()) return false;
        _state->Finish(status, std::move(error));
        return true;
    }
    static void Require(bool set) {
        if (!set) throw TaskUsageError("The task of this completion source has already completed");
    }
    void Abandon() noexcept {
        if (_state && _state->Status == TaskStatus::Pending) _state->Finish(TaskStatus::Canceled, nullptr);
    }

    std::shared_ptr<detail::TaskState<T>> _state;
};

// `co_await OwnedBy(token)` binds the running coroutine to token from here on, like a token parameter;
// it throws TaskCanceledError at once when the token is already canceled.
class OwnedBy {
public:
    explicit OwnedBy(CancellationToken token) : _token(std::move(token)) {}
    bool await_ready() const noexcept { return false; }
    template <detail::OurPromise P>
    bool await_suspend(std::coroutine_handle<P> coroutine) const noexcept {
        coroutine.promise().StateBase().Token = _token;
        return false;  // go on without suspending
    }
    void await_resume() const {
        if (_token.IsCancellationRequested()) throw TaskCanceledError();
    }

private:
    CancellationToken _token;
};

}  // namespace precinct::platform
