// The ordered list of the simulation's component types. The state keeps one pool per entry,
// in this order, and every operation over all pools walks them in it.
#pragma once

#include <cstddef>
#include <type_traits>

#include "ecs/state/Components.h"

namespace precinct::ecs {

template <class... Ts>
struct TypeList {
    static constexpr std::size_t Size = sizeof...(Ts);
};

template <class T, class List>
struct IsInTypeList;
template <class T, class... Ts>
struct IsInTypeList<T, TypeList<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};

using ComponentCatalogue =
    TypeList<MissionComponent, TimerComponent, IncidentComponent, WeatherSetComponent, ActiveIncidentComponent,
             WaitForCarIncidentComponent, ChoiseCallComponent, OfficerComponent, OfficerInCarComponent,
             ReadyForPatrolComponent, CarComponent, TrafficCarComponent, OnWayToCallComponent, OnCallComponent,
             OnWayToDepartmentComponent, ViewComponent, FollowPathComponent, MovementCompletedComponent,
             RotationMulComponent, RotationNewComponent, PositionAddComponent, PositionComponent,
             PositionUpdatedComponent, RotationUpdatedComponent, RotationComponent, MovementParametersComponent,
             SelectedForCallComponent>;

static_assert(ComponentCatalogue::Size == 27);

// A type of the catalogue.
template <class T>
concept CatalogueComponent = IsInTypeList<T, ComponentCatalogue>::value;

// Calls `visit(std::type_identity<T>{})` for every type of the list, in order.
template <class... Ts, class Visit>
void ForEachType(TypeList<Ts...>, Visit&& visit) {
    (visit(std::type_identity<Ts>{}), ...);
}

}  // namespace precinct::ecs
