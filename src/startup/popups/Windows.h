// A window host for the start-up until the framework's window manager is merged: single-instance
// windows taken from the container, shown and hidden, with a close event. The popups' view models
// derive from AppWindow; they move onto UiWindowBase and their templates with the station screens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/helpers/Event.h"
#include "framework/ui/UiManager.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"

namespace precinct::startup {

class AppWindow : public framework::IUiWindow {
public:
    bool IsShown() const { return _shown; }
    virtual void Close() { _onClose.Raise(*this); }
    framework::EventToken AddOnClose(std::function<void(AppWindow&)> listener) { return _onClose.Add(std::move(listener)); }
    void RemoveOnClose(framework::EventToken token) { _onClose.Remove(token); }

protected:
    // Called each time the window is shown.
    virtual void OnEnable() {}

private:
    friend class AppWindowManager;
    bool _shown = false;
    framework::Event<AppWindow&> _onClose;
};

// Shows the container's single instance of a window class; closing the window hides it again.
class AppWindowManager final : public framework::IUiManager {
public:
    AppWindowManager(platform::Container& container, platform::ILog& log) : _container(container), _log(log) {}

    // The shown windows' class names, in the order they were shown.
    std::vector<std::string> ShownWindows() const;

protected:
    platform::Task<std::shared_ptr<framework::IUiWindow>> ShowWindowAsync(const framework::UiWindowKey& key) override;

private:
    struct Entry {
        std::string Name;
        std::weak_ptr<AppWindow> Window;
    };
    platform::Container& _container;
    platform::ILog& _log;
    std::vector<Entry> _known;
};

}  // namespace precinct::startup
