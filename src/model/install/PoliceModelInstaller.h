// The installers of the game model: InstallPoliceModel binds everything of the model into the
// application's container (the economy through InstallModel, then the day model: the pool resolver,
// the finished-timer dispatcher, the two save migrations, the reward and new-player handlers, and the
// investigation hooks). BindCallResultEvaluator binds a patrol day's outcome roll in the city scene's
// container.
//
// Besides what InstallModel needs, the container must bind nothing more; the migrations answer to
// framework::IMigrationStrategy (ResolveAll gives them in chain order for the MigrationService), the
// handlers to framework::ICommandHandler. The configuration's classes are registered with
// RegisterPoliceModelEntities (model/install/ModelEntities.h).
#pragma once

#include "model/ModelInstaller.h"
#include "platform/di/Container.h"

namespace precinct::model {

struct PoliceModelInstallOptions {
    ModelInstallOptions Model;
    // Binds NoInvestigations as the IInvestigationHooks; off once the investigations bind their own.
    bool BindNoInvestigations = true;
};

// The day model alone, for a container that has InstallModel's bindings.
void InstallDayModel(platform::Container& container, const PoliceModelInstallOptions& options = {});

// InstallModel, then InstallDayModel.
void InstallPoliceModel(platform::Container& container, const PoliceModelInstallOptions& options = {});

// CallResultEvaluator as ICallResultEvaluator and itself, on the game's IRandom: one per patrol day.
void BindCallResultEvaluator(platform::Container& sceneContainer);

}  // namespace precinct::model
