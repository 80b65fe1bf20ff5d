// The base of every window: a scene view model that can be closed and is destroyed with its container.
//
// Closing only raises OnClose; the window manager listens and hides the window. Listeners other than
// the manager stay subscribed across closes: whoever adds one removes it.
#pragma once

#include <functional>

#include "framework/helpers/Event.h"
#include "framework/ui/UiManager.h"
#include "framework/ui/ViewModel.h"
#include "platform/binding/BindingType.h"
#include "platform/di/Disposable.h"

namespace precinct::framework {

class UiWindowBase : public SceneViewModel, public IUiWindow, public platform::IDisposable {
public:
    using CloseListener = std::function<void(UiWindowBase&)>;

    EventToken AddOnClose(CloseListener listener) { return _onClose.Add(std::move(listener)); }
    void RemoveOnClose(EventToken token) { _onClose.Remove(token); }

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
    Event<UiWindowBase&> _onClose;
};

}  // namespace precinct::framework
