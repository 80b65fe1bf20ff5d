// Binds the tutorial into the application container: its controller as model::ITutorialController.
#pragma once

#include <memory>

#include "model/flow/ITutorialController.h"
#include "platform/di/Container.h"

namespace precinct::tutorial {

struct TutorialInstallOptions {
    // Bound instead of the shipped controller when set (tests, tools).
    std::shared_ptr<model::ITutorialController> Controller;
};

void InstallTutorial(platform::Container& container, const TutorialInstallOptions& options = {});

}  // namespace precinct::tutorial
