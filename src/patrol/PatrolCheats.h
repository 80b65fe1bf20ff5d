// The patrol day's cheat classes for the cheat menu and the debug labels they switch (builds with
// PRECINCT_CHEATS only).
#pragma once

#include <functional>

#include "platform/binding/BindingType.h"
#include "platform/di/Container.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneWorld.h"

namespace precinct::patrol {

// "Simulation settings" and "Hud Incedent Info", in that order, with the labels' switch.
void InstallPatrolCheats(platform::Container& container);

// The debug label panels' component types. current gives the run's application container when a
// panel is made; day gives the container of the running patrol day (the city scene's), or null.
void RegisterPatrolCheatTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                              std::function<platform::Container&()> current, std::function<platform::Container*()> day);

// Puts the debug label panels ("Ui/CheatGameplayInfo") into the day's UI scene.
void AddPatrolDebugLabels(platform::Scene& scene, platform::IAssetsFactory& assets);

}  // namespace precinct::patrol
