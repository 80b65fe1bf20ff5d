/*
 * Teaches the binding and component registries how to make the patrol screen's view models and
 * scene parts. The factories keep a copy of the city lookup and call it when an object is made,
 * not at registration, so registering needs no loaded city. The view models take their
 * dependencies by reference from the container found at that moment and fail without one, while
 * the mark placement copes with having none.
 */
#include "patrol/ui/PatrolHudTypes.h"

#include "framework/ui/WindowRegistration.h"
#include "patrol/GameplayController.h"
#include "patrol/scene/SceneInfoBehaviour.h"
#include "patrol/ui/CallMarkComponents.h"
#include "patrol/ui/GameplayHudViewModel.h"
#include "platform/log/Errors.h"
#include "platform/scene/ComponentTypeBuilder.h"

namespace precinct::patrol {

namespace {

using platform::Container;

// Turns both an empty lookup and a null container into one clear error, so the factories below can
// use the result without a check.
Container& Day(const std::function<Container*()>& city) {
    Container* c = city ? city() : nullptr;
    if (!c) throw platform::InvalidOperationError("The patrol screen needs the city scene's day, and none is loaded");
    return *c;
}

template <class T>
T& Dep(Container& c) {
    return *c.Resolve<T>();
}

// The controller goes in as a lookup through the container's address, so it is resolved when first
// needed and not while the view model is being made. The container must therefore outlive the
// returned services.
CallMarkServices Services(Container& c) {
    Container* owner = &c;
    return {Dep<SimulationData>(c), [owner]() -> IGameplayController& { return Dep<GameplayController>(*owner); },
            Dep<ISceneInfo>(c),     Dep<framework::IConfigManager>(c),
            Dep<CityViewCamera>(c), c.Log()};
}

}  // namespace

void RegisterPatrolHudTypes(platform::BindingTypes& types, platform::ComponentRegistry& registry,
                            std::function<Container*()> city) {
    using framework::RegisterSceneViewModel;
    platform::RegisterViewModel<GameplayCallMarkViewModel>(types, registry, "GameplayCallMarkViewModel");
    // Unlike the view models, this asks for the city at each query and answers with no rectangle
    // while there is no city or no camera.
    registry.Register<CallMarkPlacement>("CallMarkPlacement", [city] {
        return std::make_unique<CallMarkPlacement>([city]() -> std::optional<platform::Rect> {
            Container* c = city ? city() : nullptr;
            const auto camera = c ? c->TryResolve<CityViewCamera>() : nullptr;
            if (!camera) return std::nullopt;
            return camera->SafeArea();
        });
    });
    registry.Register<CallMarkAnimatorEventsListener>("CallMarkAnimatorEventsListener");
    RegisterSceneViewModel<HudViewModel>(types, registry, [city] {
        Container& c = Day(city);
        return std::make_unique<HudViewModel>(Dep<SimulationData>(c), Dep<framework::IConfigManager>(c));
    });
    RegisterSceneViewModel<GameplayHudViewModel>(types, registry, [city] {
        Container& c = Day(city);
        Container* owner = &c;
        // The action system is looked up at each use with TryResolve, so the view model gets null
        // instead of an error when there is none.
        return std::make_unique<GameplayHudViewModel>(Services(c), Dep<platform::SignalBus>(c),
                                                      [owner] { return owner->TryResolve<IEcsActionSystem>().get(); });
    });
    RegisterSceneViewModel<GameplayCallNotificationViewModel>(types, registry, [city] {
        Container& c = Day(city);
        return std::make_unique<GameplayCallNotificationViewModel>(Services(c), Dep<NotificationListModel>(c));
    });
}

}  // namespace precinct::patrol
