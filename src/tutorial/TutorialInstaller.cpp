#include "tutorial/TutorialInstaller.h"

#include "tutorial/NoTutorialController.h"
#include "tutorial/views/TutorialViewTypes.h"

namespace precinct::tutorial {

void InstallTutorial(platform::Container& container, const TutorialInstallOptions& options) {
    BindTutorialCanvasLoader(container);
    if (options.Controller)
        container.Bind<model::ITutorialController>().FromInstance(options.Controller);
    else
        container.Bind<NoTutorialController>().As<model::ITutorialController>().FromFactory(
            [](platform::Container& c) { return std::make_shared<NoTutorialController>(c.Log()); });
}

}  // namespace precinct::tutorial
