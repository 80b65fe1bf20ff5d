// The installers of the game model: InstallPoliceModel binds everything of the model into the
// application's container (the economy through InstallModel, then the day model: the pool resolver,
// the finished-timer dispatcher, the two save migrations, the reward and new-player handlers, the
// investigations and the current gang). BindCallResultEvaluator binds a patrol day's outcome roll in the city scene's
// container.
//
// Besides what InstallModel needs, the container may bind framework::ILocalizationManager (the
// stage notifications' texts, which are the keys without it) and must bind nothing more; the migrations answer to
// framework::IMigrationStrategy (ResolveAll gives them in chain order for the MigrationService), the
// handlers to framework::ICommandHandler. The configuration's classes are registered with
// RegisterPoliceModelEntities (model/install/ModelEntities.h).
#pragma once

#include "model/ModelInstaller.h"
#include "platform/di/Container.h"
#include "platform/notify/LocalNotifications.h"

namespace precinct::model {

struct PoliceModelInstallOptions {
    ModelInstallOptions Model;
    // Where the investigations' stage notifications go; null: a log line each.
    platform::ILocalNotifications* Notifications = nullptr;
};

// The day model alone, for a container that has InstallModel's bindings.
void InstallDayModel(platform::Container& container, const PoliceModelInstallOptions& options = {});

// InstallModel, then InstallDayModel.
void InstallPoliceModel(platform::Container& container, const PoliceModelInstallOptions& options = {});

// CallResultEvaluator as ICallResultEvaluator and itself, on the game's IRandom: one per patrol day.
void BindCallResultEvaluator(platform::Container& sceneContainer);

}  // namespace precinct::model
