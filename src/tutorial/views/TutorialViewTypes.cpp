/*
 * Connects the tutorial's components to the template system and its canvas loader to the
 * container. Each registration pairs a type with the setting names a template may use and, where
 * the component needs services, a factory that asks for the current container only when it runs.
 * The loader is bound separately and looks up the node for its canvases just as late.
 */
#include "tutorial/views/TutorialViewTypes.h"

#include "framework/routing/AppRouter.h"
#include "framework/ui/UiWindowManager.h"
#include "framework/ui/WindowRegistration.h"
#include "platform/scene/ComponentTypeBuilder.h"
#include "tutorial/views/ObjectDisabler.h"
#include "tutorial/views/TutorialCanvas.h"
#include "tutorial/views/TutorialCanvasLoader.h"
#include "tutorial/views/TutorialEventBinding.h"
#include "tutorial/views/TutorialHighlight.h"
#include "tutorial/views/TutorialStepWindow.h"

namespace precinct::tutorial {

using platform::Container;

void RegisterTutorialViewTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                               const platform::BindingContext& context, TutorialViewServices services) {
    using framework::RegisterSceneViewModel;
    // Copied out because the factories below outlive this call, and the services parameter with
    // it.
    auto current = services.Current;
    RegisterSceneViewModel<TutorialCanvas>(types, registry)
        .Property("Steps", &TutorialCanvas::SetSteps, &TutorialCanvas::Steps);
    RegisterSceneViewModel<TutorialStepWindow>(types, registry,
                                               [current, dayPause = services.DayPause] {
                                                   // The window keeps a reference to this bus, so the
                                                   // bus has to outlive it.
                                                   return std::make_unique<TutorialStepWindow>(
                                                       platform::Get<platform::SignalBus>(current()), dayPause);
                                               })
        .Property("pauseSimulation", &TutorialStepWindow::SetPauseSimulation, &TutorialStepWindow::PauseSimulation)
        .Property("autoCloseOnTime", &TutorialStepWindow::SetAutoCloseOnTime, &TutorialStepWindow::AutoCloseOnTime)
        .Property("waitForGenericSignalToClose", &TutorialStepWindow::SetWaitForGenericSignalToClose,
                  &TutorialStepWindow::WaitForGenericSignalToClose);
    // No factory is passed: the highlight takes no services, only its settings.
    registry.Register<TutorialHighlight>("TutorialHighlight")
        .Property("target", &TutorialHighlight::SetTarget, &TutorialHighlight::Target)
        .Property("padding", &TutorialHighlight::SetPadding, &TutorialHighlight::Padding);
    registry
        .Register<TutorialEventBinding>("TutorialEventBinding",
                                        [&context, current] {
                                            // The binding gets a function instead of a router, so
                                            // each lookup goes to the container that is current at
                                            // that moment.
                                            return std::make_unique<TutorialEventBinding>(
                                                context, [current]() -> framework::IAppRouter* {
                                                    // The raw pointer carries no ownership: it stays
                                                    // valid only while something else, such as the
                                                    // container, keeps the router alive.
                                                    return current().TryResolve<framework::IAppRouter>().get();
                                                });
                                        })
        .Property("ViewEventName", &TutorialEventBinding::SetViewEventName, &TutorialEventBinding::ViewEventName)
        .Property("Path", &TutorialEventBinding::SetPath, &TutorialEventBinding::Path);
    registry
        .Register<ObjectDisabler>(
            "ObjectDisabler",
            [current] { return std::make_unique<ObjectDisabler>(platform::Get<platform::SignalBus>(current())); })
        .References("controlledObjects", &ObjectDisabler::SetControlledObjects)
        .Property("signalToEnable", &ObjectDisabler::SetSignalToEnable, &ObjectDisabler::SignalToEnable)
        .Property("signalToDisable", &ObjectDisabler::SetSignalToDisable, &ObjectDisabler::SignalToDisable)
        .Property("isEnableOnCreate", &ObjectDisabler::SetIsEnableOnCreate, &ObjectDisabler::IsEnableOnCreate);
}

void BindTutorialCanvasLoader(Container& container) {
    container.Bind<TutorialCanvasLoader>().As<ITutorialCanvasLoader>().FromFactory([](Container& c) {
        // The container's address is captured, not the window manager, which is resolved on each
        // request for the parent node. The container must therefore outlive the loader's use of
        // this function.
        Container* owner = &c;
        return std::make_shared<TutorialCanvasLoader>(
            platform::Get<platform::IAssetsFactory>(c), [owner]() -> platform::Node& {
                platform::Node& windows = platform::Get<framework::UiWindowManager>(*owner).GetNode();
                // A window manager at the root of its scene has no parent; the canvases then go
                // under the manager itself.
                return windows.Parent() ? *windows.Parent() : windows;
            });
    });
}

}  // namespace precinct::tutorial
