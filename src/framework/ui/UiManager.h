// The window manager as its callers see it: show the single instance of a window class.
//
// A template cannot be virtual, so the typed ShowInstanceAsync<TWindow>() is a wrapper over one
// virtual operation that takes a key naming the window class and gives the window as IUiWindow.
#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "platform/di/Container.h"
#include "platform/log/TypeName.h"
#include "platform/tasks/Task.h"

namespace precinct::framework {

// Base of every window the manager can show (UiWindowBase derives from it).
class IUiWindow {
public:
    virtual ~IUiWindow() = default;
};

// Names a window class at run time, with the means to get its single instance from a container.
struct UiWindowKey {
    std::type_index Type;
    // The class name without namespace; the window's template is "Ui/" + Name.
    std::string Name;
    // The container's single instance of the class (Container::Resolve, with its errors).
    std::shared_ptr<IUiWindow> (*Resolve)(platform::Container& container);

    template <std::derived_from<IUiWindow> TWindow>
    static UiWindowKey Of() {
        return {
            typeid(TWindow), platform::SimpleTypeName<TWindow>(),
            [](platform::Container& container) -> std::shared_ptr<IUiWindow> { return container.Resolve<TWindow>(); }};
    }
};

// The manager gave no window, or one of another class than the key named.
class UiWindowMismatchError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class IUiManager {
public:
    virtual ~IUiManager() = default;

    // Shows the one instance of TWindow, active and as it was last left, and gives it. A failure of the
    // manager reaches the caller at the call or through the task, as the manager reports it.
    template <std::derived_from<IUiWindow> TWindow>
    platform::Task<std::shared_ptr<TWindow>> ShowInstanceAsync() {
        auto key = UiWindowKey::Of<TWindow>();
        auto shown = ShowWindowAsync(key);
        return Typed<TWindow>(std::move(shown), std::move(key.Name));
    }

protected:
    // Shows the single instance of the class that key names and gives it; its dynamic type is key.Type.
    virtual platform::Task<std::shared_ptr<IUiWindow>> ShowWindowAsync(const UiWindowKey& key) = 0;

private:
    template <class TWindow>
    static platform::Task<std::shared_ptr<TWindow>> Typed(platform::Task<std::shared_ptr<IUiWindow>> shown,
                                                          std::string name) {
        std::shared_ptr<IUiWindow> window = co_await std::move(shown);
        if (!window) throw UiWindowMismatchError("The window manager gave no window for " + name);
        auto typed = std::dynamic_pointer_cast<TWindow>(std::move(window));
        if (!typed) throw UiWindowMismatchError("The window manager gave a window of another class for " + name);
        co_return typed;
    }
};

}  // namespace precinct::framework
