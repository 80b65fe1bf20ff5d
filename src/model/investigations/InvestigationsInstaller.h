// Binds the investigations into the application's container: the cases' store (a save chunk), the
// investigation service, the hooks the timer dispatch and the new player call, and the five command
// handlers. Local notifications go to the given service, or to the logged stand-in when none is given.
#pragma once

#include "platform/di/Container.h"
#include "platform/notify/LocalNotifications.h"

namespace precinct::model {

struct InvestigationsInstallOptions {
    // The desktop's notifications; null: NoNotificationService (one log line each).
    platform::ILocalNotifications* Notifications = nullptr;
};

void InstallInvestigations(platform::Container& container, const InvestigationsInstallOptions& options = {});

}  // namespace precinct::model
