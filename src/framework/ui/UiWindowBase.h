// The base of every window: a scene view model that can be closed and is destroyed with its container.
//
// Closing only raises OnClose; the window manager listens and hides the window. Listeners other than
// the manager stay subscribed across closes, until their subscription ends.
#pragma once

#include <functional>

#include "framework/ui/UiManager.h"
#include "framework/ui/ViewModel.h"
#include "platform/binding/BindingType.h"
#include "platform/di/Disposable.h"
#include "platform/scene/Signal.h"

namespace precinct::framework {

class UiWindowBase : public SceneViewModel, public IUiWindow, public platform::IDisposable {
public:
    using CloseListener = std::function<void(UiWindowBase&)>;

    // The listener hears every close until the subscription ends.
    [[nodiscard]] platform::Subscription AddOnClose(CloseListener listener) {
        return _onClose.Subscribe(std::move(listener));
    }

    // Closes the window. An override does its own step first, then calls HandleClose.
    virtual void Close() { HandleClose(); }
    // Destroys the window's scene object, if the window and its object still exist. Windows that listen
    // to the model override it to unsubscribe first, then call this.
    void Dispose() override;

    // The binding-table entries every window has ("Close", for a close button). A window class calls
    // it from its own DescribeBindings.
    template <class T>
    static void DescribeBindings(platform::BindingTypeBuilder<T>& b) {
        b.Method("Close", [](T& window) { window.Close(); });
    }

protected:
    UiWindowBase() = default;
    // Raises OnClose with this window over a snapshot of the listeners; each failure is logged.
    void HandleClose();

private:
    platform::Signal<UiWindowBase&> _onClose;
};

}  // namespace precinct::framework
