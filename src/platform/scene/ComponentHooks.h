// Internal: runs component lifecycle hooks, each guarded so one failure is logged and isolated.
#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace precinct::platform {

struct ComponentHooks {
    // Runs fn; a failure is logged as "[Scene]: <hook> of <type> on '<path>' failed: <error>".
    static void Guarded(Component& c, const char* hook, const std::function<void()>& fn);
    static void Awake(Component& c);
    // Runs OnEnable or OnDisable when the component's effective enabled state changed.
    static void Sync(Component& c);
    static void Start(Component& c);
    static void Update(Component& c, float delta);
    static void LateUpdate(Component& c, float delta);
    static void Destroy(Component& c);
};

}  // namespace precinct::platform
