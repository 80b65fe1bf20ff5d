// Local notifications on a Linux desktop through libnotify: each one waits on a worker thread until
// its time and is then shown by the desktop's notification server. Without a server (or a session
// bus) it is a log line; the game goes on either way.
#pragma once

#include <memory>

#include "platform/notify/LocalNotifications.h"

namespace precinct::platform {

// Pending notifications that are not yet due when the object goes away are not shown.
std::unique_ptr<ILocalNotifications> CreateDesktopNotifications(ILog& log);

}  // namespace precinct::platform
