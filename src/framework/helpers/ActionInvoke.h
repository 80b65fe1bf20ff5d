// Calls of optional actions: skipped when unset, and guarded so that a failure is only logged.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "platform/log/Log.h"

namespace precinct::framework::Utils {

// Calls the action with the values when it is set; failures go through to the caller.
template <typename Action, typename... Args>
void SafeInvoke(const Action& action, Args&&... args) {
    if constexpr (std::is_constructible_v<bool, const Action&>) {
        if (!static_cast<bool>(action)) return;
    }
    action(std::forward<Args>(args)...);
}

// Like SafeInvoke, but a failure of the call is written to the log and goes no further.
template <typename Action, typename... Args>
void TryInvoke(platform::ILog& log, const Action& action, Args&&... args) {
    try {
        SafeInvoke(action, std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        log.Exception(error);
    } catch (...) {
        log.Exception(std::current_exception());
    }
}

}  // namespace precinct::framework::Utils
