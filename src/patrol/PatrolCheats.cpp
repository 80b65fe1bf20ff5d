/*
 * Wires the speed and label cheats into a container and gives the debug panels their two sources.
 * The panels take the label switch from the run's container, the same type the Show and Hide
 * buttons write, and the values they display from the running day through a lookup.
 */
#include "patrol/PatrolCheats.h"

#include "framework/cheats/CheatClassEntry.h"
#include "framework/ui/WindowRegistration.h"
#include "patrol/GameplaySimulationCheats.h"
#include "patrol/HudIncedentInfoCheat.h"
#include "patrol/ui/CheatGameplayInfo.h"

namespace precinct::patrol {

void InstallPatrolCheats(platform::Container& c) {
    using platform::Get;
    c.Bind<GameplayDebugLabels>();
    framework::AddCheatClass<GameplaySimulationCheats>(
        c, [](platform::Container& r) { return std::make_shared<GameplaySimulationCheats>(Get<SimulationSpeed>(r)); });
    framework::AddCheatClass<HudIncedentInfoCheat>(
        c, [](platform::Container& r) { return std::make_shared<HudIncedentInfoCheat>(Get<GameplayDebugLabels>(r)); });
}

void RegisterPatrolCheatTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                              std::function<platform::Container&()> current,
                              std::function<platform::Container*()> day) {
    // The day is looked up afresh each frame: the panels outlive no day, but a day may end under them.
    PatrolDayLookup lookup = [day = std::move(day)]() -> PatrolDayView {
        platform::Container* city = day();
        if (!city) return {};
        // The view holds raw pointers and keeps nothing alive, so it must be used at once and not
        // stored. A type that the day does not bind comes out as null.
        return {city->TryResolve<SimulationData>().get(), city->TryResolve<CallWindowModel>().get()};
    };
    // The lambda calls current only when a panel is made, so the container need not exist at
    // registration.
    framework::RegisterSceneViewModel<CheatGameplayHudInfo>(types, registry, [current, lookup] {
        return std::make_unique<CheatGameplayHudInfo>(platform::Get<GameplayDebugLabels>(current()), lookup);
    });
    framework::RegisterSceneViewModel<CheatGameplayIncedentInfo>(types, registry, [current, lookup] {
        return std::make_unique<CheatGameplayIncedentInfo>(platform::Get<GameplayDebugLabels>(current()), lookup);
    });
}

void AddPatrolDebugLabels(platform::Scene& scene, platform::IAssetsFactory& assets) {
    assets.Instantiate("Ui/CheatGameplayInfo", &scene.CreateRoot("CheatGameplayInfo"));
}

}  // namespace precinct::patrol
