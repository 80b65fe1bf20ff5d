/*
 * Decides which tutorial rows may load and registers their classes. A refusal is a text giving the
 * reason, and an empty text means the row is accepted.
 */
#include "model/tutorial/TutorialConfigs.h"

#include <algorithm>

namespace precinct::model {

bool TutorialScriptClassNames::IsKnown(std::string_view className) {
    return std::find(All.begin(), All.end(), className) != All.end();
}

std::string TutorialScriptConfig::RefusalAtLoad() const {
    if (Id.empty()) return "Id is empty";
    if (!TutorialScriptClassNames::IsKnown(ClassName))
        return "ClassName \"" + ClassName + "\" names no tutorial script class";
    return {};
}

// RefusalAtLoad is virtual, so a trigger's Route rule applies here too without an override of
// Validate.
bool TutorialScriptConfig::Validate(const framework::EntityMap&) const { return RefusalAtLoad().empty(); }

void TutorialScriptConfig::DescribeFields(framework::EntityFields<TutorialScriptConfig>& f) {
    f.Field("ClassName", &TutorialScriptConfig::ClassName)
        .Field("ViewPath", &TutorialScriptConfig::ViewPath)
        .Field("Order", &TutorialScriptConfig::Order)
        .Field("Route", &TutorialScriptConfig::Route)
        .Field("RequiredFeature", &TutorialScriptConfig::RequiredFeature);
}

std::string TutorialTriggerConfig::RefusalAtLoad() const {
    // Checked before the base rules, so a trigger with both a Route and an empty Id reports the
    // Route.
    if (!Route.empty()) return "Route in TutorialTrigger must be empty";
    return TutorialScriptConfig::RefusalAtLoad();
}

void RegisterTutorialEntities(framework::EntityRegistry& registry) {
    registry.Register<TutorialScriptConfig>("Police.Tutorial.TutorialScriptConfig");
    // Stages and triggers add no fields; both name TutorialScriptConfig, whose DescribeFields
    // lists the shared ones.
    registry.Register<TutorialStageConfig, TutorialScriptConfig>("Police.Tutorial.TutorialStageConfig");
    registry.Register<TutorialTriggerConfig, TutorialScriptConfig>("Police.Tutorial.TutorialTriggerConfig");
}

}  // namespace precinct::model
