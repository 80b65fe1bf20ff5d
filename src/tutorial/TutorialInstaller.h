// Binds the tutorial into the application container: its save chunk "TUTORIAL" (ITutorialData), the
// service with its wall-time waits, the script classes a row may name, and the controller "Tutorial"
// as model::ITutorialController. The canvas loader (ITutorialCanvasLoader) is the views': without one
// bound, every script runs without a canvas.
#pragma once

#include <memory>

#include "model/flow/ITutorialController.h"
#include "platform/di/Container.h"
#include "tutorial/ITutorialCanvas.h"

namespace precinct::tutorial {

struct TutorialInstallOptions {
    // Bound instead of the shipped controller when set (tests, tools).
    std::shared_ptr<model::ITutorialController> Controller;
    // Bound as the canvas loader when set (tests).
    std::shared_ptr<ITutorialCanvasLoader> CanvasLoader;
    // false: the run starts past the tutorials, as a player who finished them (tools and tests that
    // look at something else); the chunk "TUTORIAL" is kept as it was saved.
    bool Tutorials = true;
};

void InstallTutorial(platform::Container& container, const TutorialInstallOptions& options = {});

}  // namespace precinct::tutorial
