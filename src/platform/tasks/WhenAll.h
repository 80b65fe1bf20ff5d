// Waiting for several running tasks at once.
#pragma once

#include <exception>
#include <type_traits>
#include <vector>

#include "platform/tasks/Task.h"

namespace precinct::platform {

// Ends when every task has ended: with their values in order, else with the first failure in order,
// else canceled when any was canceled.
template <class T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr failure;
    bool canceled = false;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (const TaskCanceledError&) {
            canceled = true;
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
    if (canceled) throw TaskCanceledError();
    if constexpr (!std::is_void_v<T>) {
        std::vector<T> values;
        values.reserve(tasks.size());
        for (auto& task : tasks) values.push_back(std::move(task.Result()));
        co_return values;
    }
}

}  // namespace precinct::platform
