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

namespace {

// Starts no stage and leaves the ordinary start-up flow to go on.
class TutorialsSkipped final : public model::ITutorialController {
public:
    explicit TutorialsSkipped(platform::ILog& log) : _log(log) {}
    platform::Task<std::optional<std::string>> Start() override {
        _log.Info("[Tutor] Skipped: Started with stage: None");
        co_return std::nullopt;
    }

private:
    platform::ILog& _log;
};

}  // namespace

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
    if (!options.Tutorials) {
        c.Bind<TutorialsSkipped>().As<model::ITutorialController>().FromFactory(
            [](Container& cc) { return std::make_shared<TutorialsSkipped>(cc.Log()); });
        return;
    }
    c.Bind<TutorialController>().As<model::ITutorialController>().FromFactory([](Container& cc) {
        return framework::InjectControllerServices(
            cc, std::make_shared<TutorialController>(Get<framework::IConfigManager>(cc), Get<TutorialService>(cc),
                                                     Get<TutorialScriptClasses>(cc), cc.Log()));
    });
}

}  // namespace precinct::tutorial
