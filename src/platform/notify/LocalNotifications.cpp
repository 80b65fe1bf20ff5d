/*
 * Logs the id and title of a notification in place of showing it; body and delay are left out.
 */
#include "platform/notify/LocalNotifications.h"

namespace precinct::platform {

void NoNotificationService::Schedule(const LocalNotification& notification) {
    _log.Info("[Notify] no notification service, not shown: " + std::to_string(notification.Id) + " \"" +
              notification.Title + "\"");
}

}  // namespace precinct::platform
