#include "tutorial/TutorialInstaller.h"

#include "framework/config/ConfigManager.h"
#include "framework/routing/AppRouter.h"
#include "framework/save/SaveDataProvider.h"
#include "framework/update/UpdateService.h"
#include "tutorial/engine/TutorialController.h"
#include "tutorial/engine/TutorialSaveData.h"
#include "tutorial/engine/TutorialScriptClasses.h"
#include "tutorial/engine/TutorialService.h"
#include "tutorial/views/TutorialViewTypes.h"

namespace precinct::tutorial {

using platform::Container;
using platform::Get;

void InstallTutorial(Container& c, const TutorialInstallOptions& options) {
    c.Bind<TutorialSaveData>().As<ITutorialData, framework::ISaveDataProvider>();
    c.Bind<TutorialWallTime>();
    c.Bind<TutorialService>()
        .FromFactory([](Container& cc) {
            // The views' loader (when bound) is made first, so it is torn down after the scripts'
            // canvases, which the service disposes.
            cc.TryResolve<ITutorialCanvasLoader>();
            return std::make_shared<TutorialService>(Get<framework::GeneralUpdateService>(cc),
                                                     Get<TutorialWallTime>(cc), cc.Log());
        })
        .AtStart();
    c.Bind<TutorialScriptClasses>().FromFactory(
        [](Container& cc) { return std::make_shared<TutorialScriptClasses>(cc, ShippedScriptClasses()); });
    if (options.CanvasLoader)
        c.Bind<ITutorialCanvasLoader>().FromInstance(options.CanvasLoader);
    else
        BindTutorialCanvasLoader(c);
    if (options.Controller) {
        c.Bind<model::ITutorialController>().FromInstance(options.Controller);
        return;
    }
    c.Bind<TutorialController>().As<model::ITutorialController>().FromFactory([](Container& cc) {
        return framework::InjectControllerServices(
            cc, std::make_shared<TutorialController>(Get<framework::IConfigManager>(cc), Get<TutorialService>(cc),
                                                     Get<TutorialScriptClasses>(cc), cc.Log()));
    });
}

}  // namespace precinct::tutorial
