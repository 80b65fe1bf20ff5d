// The window manager: shows the single instance of a window class and hides it again when it closes.
//
// Every window is a single instance made by the container from its template, under the manager's
// node, and deactivated at once (see WindowRegistration.h). There is no window stack: showing one
// window neither hides nor covers another, and the manager keeps no list of what is open.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/UiManager.h"
#include "framework/ui/UiWindowBase.h"
#include "platform/di/Container.h"
#include "platform/di/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Signal.h"

namespace precinct::framework {

class UiWindowManager final : public platform::Component, public IUiManager, public platform::IDisposable {
public:
    UiWindowManager() = default;
    explicit UiWindowManager(platform::Container& container) : _container(&container) {}
    ~UiWindowManager() override;

    // The container whose windows this manager shows (the one that made it).
    void SetContainer(platform::Container& container) { _container = &container; }

    // The container's single instance of TWindow (its errors as the container reports them).
    template <std::derived_from<IUiWindow> TWindow>
    std::shared_ptr<TWindow> GetFromContainer() {
        return RequireContainer().Resolve<TWindow>();
    }

    // Forgets the container and leaves the close events of the windows it still listens to.
    void Dispose() override;

protected:
    // Runs to its end before it returns: the task it gives has completed. A failure is logged and
    // thrown at the call.
    platform::Task<std::shared_ptr<IUiWindow>> ShowWindowAsync(const UiWindowKey& key) override;
    void OnDestroy() override { Unsubscribe(); }

private:
    // One show's listening to the window's close; it ends when its close arrives or the manager goes.
    struct CloseWatch {
        std::uint64_t Id;
        platform::Subscription Close;
    };

    platform::Container& RequireContainer() const;
    platform::ILog& Log() const;
    void Subscribe(UiWindowBase& window);
    void OnClose(UiWindowBase& window, std::uint64_t watch);
    void Unsubscribe();

    platform::Container* _container = nullptr;
    std::vector<CloseWatch> _watches;
    std::uint64_t _lastWatch = 0;
};

}  // namespace precinct::framework
