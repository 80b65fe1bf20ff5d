// Ties a view event on its own object to the tutorial: when the event fires, the step window it sits
// in is closed and then the route runs (a tutorial "OK" that also opens a room, say).
//
// Template settings: "ViewEventName" ("<Component>.<event>" of a component on the same object,
// "Button.onClick"), "Path" (a route; empty: none).
#pragma once

#include <functional>
#include <string>

#include "framework/routing/AppRouter.h"
#include "platform/binding/BindingComponents.h"

namespace precinct::tutorial {

class TutorialEventBinding final : public platform::BindingComponent {
public:
    // The run's router, resolved when the event fires; null when there is none.
    using RouterSource = std::function<framework::IAppRouter*()>;

    TutorialEventBinding(const platform::BindingContext& context, RouterSource router)
        : BindingComponent(context), _router(std::move(router)) {}

    const std::string& ViewEventName() const { return _eventName; }
    void SetViewEventName(std::string name) { _eventName = std::move(name); }
    const std::string& Path() const { return _path; }
    void SetPath(std::string route) { _path = std::move(route); }

protected:
    void Connect() override;
    void Disconnect() override;

private:
    void OnViewEvent();

    RouterSource _router;
    std::string _eventName;
    std::string _path;
    platform::Subscription _watch;
};

}  // namespace precinct::tutorial
