/*
 * Resolves a window from the container, activates its node and listens for its close, which
 * deactivates the node again. Each listening is one entry in _watches, tied by id to the callback
 * that removes it. Showing needs a container, and a manager attached to a node, because the log is
 * reached through that node.
 */
#include "framework/ui/UiWindowManager.h"

#include <algorithm>
#include <exception>

#include "platform/log/Log.h"
#include "platform/log/TypeName.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::framework {

UiWindowManager::~UiWindowManager() { Unsubscribe(); }

platform::Container& UiWindowManager::RequireContainer() const {
    if (!_container) throw platform::ContainerError("The window manager has no container");
    return *_container;
}

platform::ILog& UiWindowManager::Log() const { return GetNode().World().Log(); }

platform::Task<std::shared_ptr<IUiWindow>> UiWindowManager::ShowWindowAsync(const UiWindowKey& key) {
    Log().Info("[UI_MANAGER]: Requiring instance of " + key.Name);
    std::shared_ptr<IUiWindow> window;
    try {
        // A manager without a container fails here too, and is logged with the same line as a
        // failed resolve.
        window = key.Resolve(RequireContainer());
    } catch (...) {
        Log().Error("[UI_MANAGER]: No registered " + key.Name + " window in container!");
        throw;
    }
    try {
        // IUiWindow gives no access to the node, hence the cast. A null window casts to null and
        // ends in the same error.
        auto* base = dynamic_cast<UiWindowBase*>(window.get());
        if (!base) throw UiWindowMismatchError("The container gave no window of class " + key.Name);
        base->GetNode().SetActive(true);
        Log().Info("[UI_MANAGER]: Instance of " + key.Name + " was shown");
        Subscribe(*base);
    } catch (...) {
        Log().Error("[UI_MANAGER]: Error while showing the window! Reason: " +
                    platform::ExceptionMessage(std::current_exception()).value_or("unknown error"));
        throw;
    }
    return platform::Task<std::shared_ptr<IUiWindow>>::FromResult(std::move(window));
}

// Each show subscribes once more; each subscription removes itself when its close arrives, so one close
// after two shows hides twice and leaves nothing behind.
void UiWindowManager::Subscribe(UiWindowBase& window) {
    const std::uint64_t id = ++_lastWatch;
    // The id lets the callback find its own entry: after two shows, watches 1 and 2 each erase
    // only themselves. The life check drops a close that arrives once the manager is gone.
    auto close = window.AddOnClose([this, id, life = Life()](UiWindowBase& closed) {
        if (!life.expired()) OnClose(closed, id);
    });
    _watches.push_back({id, std::move(close)});
}

void UiWindowManager::OnClose(UiWindowBase& window, std::uint64_t watch) {
    // Erasing ends the subscription whose callback is running; watch is a copy, so it does not
    // depend on that callback's captures.
    std::erase_if(_watches, [watch](const CloseWatch& w) { return w.Id == watch; });
    if (window.Attached() && !window.Destroyed()) window.GetNode().SetActive(false);
    Log().Info("[UI_MANAGER]: Instance of " + platform::SimpleTypeName(typeid(window)) + " was hidden");
}

void UiWindowManager::Unsubscribe() {
    // A window that is gone already took its close event with it; ending a watch of it does nothing.
    auto watches = std::move(_watches);
    // The subscriptions end when the local vector goes out of scope, with the member already
    // empty. A repeated call, as from Dispose and then the destructor, finds nothing to end.
    _watches.clear();
}

void UiWindowManager::Dispose() {
    Unsubscribe();
    _container = nullptr;
}

}  // namespace precinct::framework
