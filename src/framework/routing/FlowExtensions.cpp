/*
 * Parses the route text into an AppPath and hands it to the router.
 */
#include "framework/routing/FlowExtensions.h"

namespace precinct::framework {

platform::Task<> FlowExtensions::Run(IAppRouter& router, std::string_view route) { return router.Run(AppPath(route)); }

}  // namespace precinct::framework
