#include "tutorial/engine/TutorialScriptClasses.h"

#include "framework/config/ConfigManager.h"
#include "model/tutorial/TutorialConfigs.h"
#include "platform/log/Errors.h"
#include "tutorial/engine/TutorialService.h"
#include "tutorial/engine/TutorialVariants.h"

namespace precinct::tutorial {

using platform::Container;
using platform::Get;

TutorialScriptServices ResolveScriptServices(Container& c) {
    return {.Analytics = &Get<framework::IAnalyticsService>(c),
            .Data = &Get<ITutorialData>(c),
            .Router = &Get<framework::IAppRouter>(c),
            .CanvasLoader = c.TryResolve<ITutorialCanvasLoader>().get(),
            .Saver = &Get<framework::IDataSaver>(c),
            .Features = &Get<model::IFeatureConfigResolver>(c),
            .Signals = &Get<platform::SignalBus>(c),
            .WallTime = &Get<TutorialWallTime>(c).Scheduler,
            .Log = &c.Log()};
}

TutorialScriptFactories ShippedScriptClasses() {
    namespace Names = model::TutorialScriptClassNames;
    TutorialScriptFactories factories;
    factories.emplace(Names::Script,
                      [](Container& c) { return std::make_shared<TutorialScript>(ResolveScriptServices(c)); });
    factories.emplace(Names::FirstPatrol, [](Container& c) {
        return std::make_shared<FirstPatrolTutorial>(ResolveScriptServices(c), Get<model::IPlayerGlobalParameters>(c));
    });
    factories.emplace(Names::BuildStep, [](Container& c) {
        return std::make_shared<TutorialBuildStep>(ResolveScriptServices(c), Get<model::IPoliceStation>(c));
    });
    factories.emplace(Names::InvestigationStep, [](Container& c) {
        return std::make_shared<TutorialInvestigationStep>(ResolveScriptServices(c),
                                                           Get<model::IInvestigationFeature>(c));
    });
    return factories;
}

std::shared_ptr<TutorialScript> TutorialScriptClasses::Create(std::string_view className) const {
    auto it = _factories.find(className);
    if (it == _factories.end())
        throw platform::ArgumentError("className",
                                      "no tutorial script class is named \"" + std::string(className) + "\"");
    return it->second(_container);
}

}  // namespace precinct::tutorial
