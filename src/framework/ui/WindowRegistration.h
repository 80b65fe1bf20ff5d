// Registering windows and the window manager with the container, and window classes with the
// component registry.
//
// A window class MyWindow (deriving from UiWindowBase) needs three things:
//   1. its binding table:   static void DescribeBindings(platform::BindingTypeBuilder<MyWindow>& b)
//                           { UiWindowBase::DescribeBindings(b); b.Property("Title", &MyWindow::Title); }
//   2. its component type:  RegisterSceneViewModel<MyWindow>(types, registry);  (name "MyWindow")
//   3. its template:        content/ui/MyWindow.json, whose root carries {"type": "MyWindow"}
// and then one binding:     RegisterWindow<MyWindow>(container, assets);
// after which IUiManager::ShowInstanceAsync<MyWindow>() shows it.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/ui/UiWindowBase.h"
#include "framework/ui/UiWindowManager.h"
#include "platform/binding/BindingSetup.h"
#include "platform/di/Container.h"
#include "platform/log/TypeName.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ComponentTypeBuilder.h"

namespace precinct::framework {

// The template of a window class: "Ui/" + the class name without namespace.
template <class TWindow>
std::string WindowResourcePath() {
    return "Ui/" + platform::SimpleTypeName<TWindow>();
}

// A scene view model (a window, a widget) as a component type named after its class, with its binding
// table; the builder adds the properties that templates set on it.
template <class T>
platform::ComponentTypeBuilder<T> RegisterSceneViewModel(platform::BindingTypes& types,
                                                         platform::ComponentRegistry& registry) {
    return platform::RegisterViewModelComponent<T>(types, registry, platform::SimpleTypeName<T>());
}

template <class T, class Factory>
platform::ComponentTypeBuilder<T> RegisterSceneViewModel(platform::BindingTypes& types,
                                                         platform::ComponentRegistry& registry, Factory factory) {
    return platform::RegisterViewModelComponent<T>(types, registry, platform::SimpleTypeName<T>(), std::move(factory));
}

// The "UiWindowManager" component type, for templates that carry the manager.
void RegisterUiWindowManagerType(platform::ComponentRegistry& registry);

// Binds UiWindowManager as itself and as IUiManager. At first need makeNode gives the manager's node
// (a node made for it, or a copy of its template); the manager found there, or one added to it, shows
// the windows of the container that binds it. Its node is the parent of every window, so it belongs
// under a canvas.
void BindUiWindowManager(platform::Container& container, std::function<platform::Node&()> makeNode);

namespace window_detail {
// A copy of the window's template under the manager that container resolves, deactivated before its
// components wake. A missing template throws AssetError.
platform::Node& InstantiateWindow(platform::Container& container, platform::IAssetsFactory& assets,
                                  const std::string& className);
[[noreturn]] void ThrowNoWindowComponent(platform::Node& copy, const std::string& className);
}  // namespace window_detail

// Binds TWindow (and the contracts given) as one single instance made from its template at first need
// (or when the container starts: a window is disposable). The assets factory must outlive the container.
template <std::derived_from<UiWindowBase> TWindow, class... Contracts>
void RegisterWindow(platform::Container& container, platform::IAssetsFactory& assets) {
    container.Bind<TWindow>().template As<Contracts...>().FromFactory([&assets](platform::Container& c) {
        const std::string name = platform::SimpleTypeName<TWindow>();
        platform::Node& copy = window_detail::InstantiateWindow(c, assets, name);
        auto* window = copy.GetComponent<TWindow>();
        if (!window) window_detail::ThrowNoWindowComponent(copy, name);
        return window->template SharedAs<TWindow>();
    });
}

// The explicit list of a module's windows: RegisterWindows<LoadingScreenViewModel, ErrorPopupViewModel>(c, a).
template <std::derived_from<UiWindowBase>... TWindows>
void RegisterWindows(platform::Container& container, platform::IAssetsFactory& assets) {
    (RegisterWindow<TWindows>(container, assets), ...);
}

}  // namespace precinct::framework
