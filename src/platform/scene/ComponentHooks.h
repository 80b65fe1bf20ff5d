// Internal: runs component lifecycle hooks, each guarded so one failure is logged and isolated.
#pragma once

#include <exception>

#include "platform/scene/Component.h"

namespace precinct::platform {

struct ComponentHooks {
    // Runs fn; a failure is logged as "[Scene]: <hook> of <type> on '<path>' failed: <error>".
    template <class Fn>
    static void Guarded(Component& c, const char* hook, Fn&& fn) {
        try {
            fn();
        } catch (...) {
            Report(c, hook, std::current_exception());
        }
    }
    // Logs a hook's failure; rethrows it when the component has no node to name.
    static void Report(Component& c, const char* hook, std::exception_ptr error);
    static void Awake(Component& c);
    // Runs OnEnable or OnDisable when the component's effective enabled state changed.
    static void Sync(Component& c);
    static void Start(Component& c);
    static void Update(Component& c, float delta);
    static void LateUpdate(Component& c, float delta);
    static void Destroy(Component& c);
};

}  // namespace precinct::platform
