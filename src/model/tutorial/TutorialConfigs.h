// The tutorial's configuration rows: one per script, stages run one after another in Order, triggers
// all start with the application. The rows sit in the model with every other configuration class, so
// every loader of the bundle knows them; the scripts they name are the tutorial's (src/tutorial/).
//
// A row that cannot be run (no Id, a ClassName that names no script class, a trigger with a Route) is
// left out when the configuration loads, with a logged error: the game starts without that script.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/config/EntityFields.h"
#include "framework/config/EntityRegistry.h"
#include "framework/config/EntityWithId.h"

namespace precinct::model {

// The script classes a row's ClassName may name; the tutorial binds one factory to each.
namespace TutorialScriptClassNames {
inline constexpr std::string_view Script = "Tutorial.TutorialScript";
inline constexpr std::string_view FirstPatrol = "Tutorial.FirstPatrolTutorial";
inline constexpr std::string_view BuildStep = "Tutorial.TutorialBuildStep";
inline constexpr std::string_view InvestigationStep = "Tutorial.TutorialInvestigationStep";
inline constexpr std::array<std::string_view, 4> All = {Script, FirstPatrol, BuildStep, InvestigationStep};
bool IsKnown(std::string_view className);
}  // namespace TutorialScriptClassNames

class ITutorialConfig {
public:
    virtual ~ITutorialConfig() = default;
    virtual const std::string& GetId() const = 0;
    virtual const std::string& GetViewPath() const = 0;
    virtual const std::string& GetLoadRoute() const = 0;
    virtual std::int32_t GetOrder() const = 0;
    virtual const std::string& GetRequiredFeature() const = 0;
};

class TutorialScriptConfig : public framework::EntityWithId, public ITutorialConfig {
public:
    std::string ClassName;        // one of TutorialScriptClassNames
    std::string ViewPath;         // the canvas template; empty: no canvas
    std::int32_t Order = 0;       // among the stages; the stage number of the analytics step label
    std::string Route;            // opened after the canvas loads, before the steps; empty: none
    std::string RequiredFeature;  // a feature flag that must be on; empty: always available

    const std::string& GetId() const override { return Id; }
    const std::string& GetViewPath() const override { return ViewPath; }
    const std::string& GetLoadRoute() const override { return Route; }
    std::int32_t GetOrder() const override { return Order; }
    const std::string& GetRequiredFeature() const override { return RequiredFeature; }

    // "Id is empty", or a ClassName that names no script class.
    std::string RefusalAtLoad() const override;
    bool Validate(const framework::EntityMap& allEntities) const override;
    static void DescribeFields(framework::EntityFields<TutorialScriptConfig>& f);
};

class TutorialStageConfig : public TutorialScriptConfig {};

// Runs beside the stages from the start; it opens no route, since a stage owns the scene.
class TutorialTriggerConfig : public TutorialScriptConfig {
public:
    // "Route in TutorialTrigger must be empty" when Route is set, else the base's.
    std::string RefusalAtLoad() const override;
};

// "Police.Tutorial.TutorialScriptConfig" and its two kinds.
void RegisterTutorialEntities(framework::EntityRegistry& registry);

}  // namespace precinct::model
