// Local notifications: a message the desktop shows later, after a delay, while the game runs.
// The game asks through ILocalNotifications; the desktop build passes in the libnotify one
// (platform/notify/libnotify/), headless runs the logged stand-in and tests the recorder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace precinct::platform {

struct LocalNotification {
    // A notification scheduled under an id that is still pending replaces it.
    std::int32_t Id = 0;
    std::string Title;
    std::string Body;
    TimeSpan Delay{};  // from now
    bool operator==(const LocalNotification&) const = default;
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    // Never throws: a notification that cannot be shown is a log line, not an error.
    virtual void Schedule(const LocalNotification& notification) = 0;
};

// Headless runs and desktops without a notification service: one info line per notification.
class NoNotificationService final : public ILocalNotifications {
public:
    explicit NoNotificationService(ILog& log) : _log(log) {}
    void Schedule(const LocalNotification& notification) override;

private:
    ILog& _log;
};

// Keeps every scheduled notification, in order, for tests.
class RecordingNotifications final : public ILocalNotifications {
public:
    void Schedule(const LocalNotification& notification) override { Scheduled.push_back(notification); }
    std::vector<LocalNotification> Scheduled;
};

}  // namespace precinct::platform
