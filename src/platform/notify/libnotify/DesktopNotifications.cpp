/*
 * Keeps pending notifications in a map by id while one worker thread sleeps until the earliest is
 * due, removes it and shows it. Schedule and the destructor change the shared state under the
 * mutex and then wake the worker to look again. If libnotify cannot start, there is no worker and
 * Schedule only logs.
 */
#include "platform/notify/libnotify/DesktopNotifications.h"

#include <libnotify/notify.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace precinct::platform {

namespace {

constexpr const char* ApplicationName = "precinct";

class LibNotifyNotifications final : public ILocalNotifications {
public:
    explicit LibNotifyNotifications(ILog& log) : _log(log) {
        _available = notify_init(ApplicationName) != 0;
        if (!_available) {
            _log.Info("[Notify] no notification service: libnotify could not start");
            return;
        }
        _worker = std::thread([this] { Run(); });
    }

    // The order matters: the flag is set under the lock so the worker cannot miss it, and
    // libnotify is shut down only after the join, since the worker may still be inside Show.
    ~LibNotifyNotifications() override {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        if (_worker.joinable()) _worker.join();
        if (_available) notify_uninit();
    }

    void Schedule(const LocalNotification& notification) override {
        if (!_available) {
            _log.Info("[Notify] no notification service, not shown: \"" + notification.Title + "\"");
            return;
        }
        {
            std::lock_guard lock(_mutex);
            // A negative delay counts as zero, so it is due at once.
            const auto delay = std::chrono::duration_cast<Clock::duration>(std::max(notification.Delay, TimeSpan{}));
            _pending[notification.Id] = {Clock::now() + delay, notification};
        }
        _wake.notify_all();
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point Due;
        LocalNotification Notification;
    };

    // Every wait is followed by a fresh search, because the map may have changed meanwhile. If the
    // worker sleeps for one due in 60 seconds and another arrives due in 5, it wakes and waits for
    // the new one.
    void Run() {
        std::unique_lock lock(_mutex);
        while (!_stopping) {
            auto next = _pending.end();
            for (auto it = _pending.begin(); it != _pending.end(); ++it)
                if (next == _pending.end() || it->second.Due < next->second.Due) next = it;
            if (next == _pending.end()) {
                _wake.wait(lock);
                continue;
            }
            if (Clock::now() < next->second.Due) {
                _wake.wait_until(lock, next->second.Due);
                continue;
            }
            // Copied because erasing destroys the entry. The lock is released during Show, so a
            // slow notification server does not hold up Schedule.
            const LocalNotification due = next->second.Notification;
            _pending.erase(next);
            lock.unlock();
            Show(due);
            lock.lock();
        }
    }

    void Show(const LocalNotification& notification) {
        NotifyNotification* shown =
            notify_notification_new(notification.Title.c_str(), notification.Body.c_str(), nullptr);
        GError* error = nullptr;
        if (!notify_notification_show(shown, &error)) {
            _log.Info(std::string("[Notify] no notification service: ") + (error ? error->message : "not shown"));
            if (error) g_error_free(error);
        }
        g_object_unref(G_OBJECT(shown));
    }

    ILog& _log;
    bool _available = false;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::map<std::int32_t, Pending> _pending;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace

std::unique_ptr<ILocalNotifications> CreateDesktopNotifications(ILog& log) {
    return std::make_unique<LibNotifyNotifications>(log);
}

}  // namespace precinct::platform
