// The base of the patrol screen's windows (the call window, the choice popup, the officer hotbar): they
// are objects of the patrol screen scene, shown and hidden through IsVisible rather than the window
// manager; Close hides the window and raises its OnClose.
#pragma once

#include "framework/ui/UiWindowBase.h"
#include "platform/binding/BindingType.h"

namespace precinct::patrol {

class GameplayWindowBase : public framework::UiWindowBase {
public:
    virtual bool IsVisible() const { return _isVisible; }
    virtual void SetIsVisible(bool value) { SetProperty(_isVisible, value, "IsVisible"); }

    void Close() override {
        SetIsVisible(false);
        HandleClose();
    }

    template <class T>
    static void DescribeBindings(platform::BindingTypeBuilder<T>& b) {
        UiWindowBase::DescribeBindings(b);
        b.Property("IsVisible", [](const T& w) { return w.IsVisible(); });
    }

private:
    bool _isVisible = false;
};

}  // namespace precinct::patrol
