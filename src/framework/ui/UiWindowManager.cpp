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
        window = key.Resolve(RequireContainer());
    } catch (...) {
        Log().Error("[UI_MANAGER]: No registered " + key.Name + " window in container!");
        throw;
    }
    try {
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
    auto token = std::make_shared<EventToken>(0);
    *token = window.AddOnClose([this, token, life = Life()](UiWindowBase& closed) {
        if (!life.expired()) OnClose(closed, *token);
    });
    _subscriptions.push_back({platform::ComponentRef<UiWindowBase>(window), *token});
}

void UiWindowManager::OnClose(UiWindowBase& window, EventToken token) {
    window.RemoveOnClose(token);
    std::erase_if(_subscriptions, [token](const Subscription& s) { return s.Token == token; });
    if (window.Attached() && !window.Destroyed()) window.GetNode().SetActive(false);
    Log().Info("[UI_MANAGER]: Instance of " + platform::SimpleTypeName(typeid(window)) + " was hidden");
}

void UiWindowManager::Unsubscribe() {
    auto subscriptions = std::move(_subscriptions);
    _subscriptions.clear();
    for (const auto& s : subscriptions)
        if (UiWindowBase* window = s.Window.Get()) window->RemoveOnClose(s.Token);
}

void UiWindowManager::Dispose() {
    Unsubscribe();
    _container = nullptr;
}

}  // namespace precinct::framework
