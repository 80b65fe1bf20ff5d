// The tutorial's views for the templates (TutorialCanvas, TutorialStepWindow, TutorialHighlight,
// TutorialEventBinding, ObjectDisabler) and the canvas loader for the application container.
#pragma once

#include <functional>
#include <memory>

#include "model/flow/ITutorialDayPause.h"
#include "platform/binding/BindingComponents.h"
#include "platform/binding/BindingSetup.h"
#include "platform/di/Container.h"

namespace precinct::tutorial {

struct TutorialViewServices {
    // The run's application container, when a template's component is made.
    std::function<platform::Container&()> Current;
    // The running patrol day's pause from the loaded scenes' containers; null outside a day.
    std::function<std::shared_ptr<model::ITutorialDayPause>()> DayPause;
};

// context must outlive every component made.
void RegisterTutorialViewTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                               const platform::BindingContext& context, TutorialViewServices services);

// Binds TutorialCanvasLoader as ITutorialCanvasLoader, over the container's assets factory; its
// canvases go under the window manager's parent (the application's canvas).
void BindTutorialCanvasLoader(platform::Container& container);

}  // namespace precinct::tutorial
