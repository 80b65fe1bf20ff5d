// The one call by which screens, the tutorial and cheats navigate: FlowExtensions::Run(router, "A/B?x=1").
#pragma once

#include <string_view>

#include "framework/routing/AppRouter.h"
#include "platform/tasks/Task.h"

namespace precinct::framework {

struct FlowExtensions {
    // Parses the route text and runs it. A text that does not parse throws RouteParseError here, before
    // any task exists and before anything is logged; a failing route fails the task.
    static platform::Task<> Run(IAppRouter& router, std::string_view route);
};

}  // namespace precinct::framework
