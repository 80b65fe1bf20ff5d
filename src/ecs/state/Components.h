// The 27 component types of a patrol day's simulation state, in catalogue order. Each is a
// plain value type: its data fields, then the removal flag `Disabled`, all zero unless set.
// `Default` is the shared zero value that callers pass to select the type in the state's typed
// operations; `Name` is the type's name in error texts. Times are simulated seconds.
#pragma once

#include <cstdint>
#include <string_view>

namespace precinct::ecs {

// The day's match entity: seconds since the day started, and whether its end was detected.
struct MissionComponent {
    static constexpr std::string_view Name = "MissionComponent";
    static const MissionComponent Default;
    bool IsFinished = false;
    float missionTime = 0.0f;
    bool Disabled = false;
    bool operator==(const MissionComponent&) const = default;
};
inline constexpr MissionComponent MissionComponent::Default{};

// A countdown in simulated seconds, held at 0 when it runs out.
struct TimerComponent {
    static constexpr std::string_view Name = "TimerComponent";
    static const TimerComponent Default;
    float StartValue = 0.0f;
    float TimeLeft = 0.0f;
    bool Disabled = false;
    bool operator==(const TimerComponent&) const = default;
};
inline constexpr TimerComponent TimerComponent::Default{};

// A call entity; Index is the call's position in the day's call list.
struct IncidentComponent {
    static constexpr std::string_view Name = "IncidentComponent";
    static const IncidentComponent Default;
    std::int32_t Index = 0;
    bool Disabled = false;
    bool operator==(const IncidentComponent&) const = default;
};
inline constexpr IncidentComponent IncidentComponent::Default{};

// A scheduled weather change; Index is its position in the day's weather list.
struct WeatherSetComponent {
    static constexpr std::string_view Name = "WeatherSetComponent";
    static const WeatherSetComponent Default;
    std::int32_t Index = 0;
    bool Disabled = false;
    bool operator==(const WeatherSetComponent&) const = default;
};
inline constexpr WeatherSetComponent WeatherSetComponent::Default{};

// Tag: the call is on the map and waits for dispatch.
struct ActiveIncidentComponent {
    static constexpr std::string_view Name = "ActiveIncidentComponent";
    static const ActiveIncidentComponent Default;
    bool Disabled = false;
    bool operator==(const ActiveIncidentComponent&) const = default;
};
inline constexpr ActiveIncidentComponent ActiveIncidentComponent::Default{};

// A dispatched call with questions that waits for its car.
struct WaitForCarIncidentComponent {
    static constexpr std::string_view Name = "WaitForCarIncidentComponent";
    static const WaitForCarIncidentComponent Default;
    std::int32_t CallIndex = 0;
    bool Disabled = false;
    bool operator==(const WaitForCarIncidentComponent&) const = default;
};
inline constexpr WaitForCarIncidentComponent WaitForCarIncidentComponent::Default{};

// Countdown from the car's arrival until the call's questions are asked.
struct ChoiseCallComponent {
    static constexpr std::string_view Name = "ChoiseCallComponent";
    static const ChoiseCallComponent Default;
    std::int32_t CallIndex = 0;
    float TimeToChoise = 0.0f;
    bool Disabled = false;
    bool operator==(const ChoiseCallComponent&) const = default;
};
inline constexpr ChoiseCallComponent ChoiseCallComponent::Default{};

// An officer entity; Index is the position in the day's officer list.
struct OfficerComponent {
    static constexpr std::string_view Name = "OfficerComponent";
    static const OfficerComponent Default;
    std::int32_t Index = 0;
    bool Disabled = false;
    bool operator==(const OfficerComponent&) const = default;
};
inline constexpr OfficerComponent OfficerComponent::Default{};

// The officer rides in the patrol car with this entity id.
struct OfficerInCarComponent {
    static constexpr std::string_view Name = "OfficerInCarComponent";
    static const OfficerInCarComponent Default;
    std::int32_t CarId = 0;
    bool Disabled = false;
    bool operator==(const OfficerInCarComponent&) const = default;
};
inline constexpr OfficerInCarComponent OfficerInCarComponent::Default{};

// Kept in every state operation; nothing in the day adds or reads it.
struct ReadyForPatrolComponent {
    static constexpr std::string_view Name = "ReadyForPatrolComponent";
    static const ReadyForPatrolComponent Default;
    std::int32_t IncidentIndex = 0;
    bool Disabled = false;
    bool operator==(const ReadyForPatrolComponent&) const = default;
};
inline constexpr ReadyForPatrolComponent ReadyForPatrolComponent::Default{};

// A patrol car and the call it serves.
struct CarComponent {
    static constexpr std::string_view Name = "CarComponent";
    static const CarComponent Default;
    std::int32_t IncidentIndex = 0;
    bool Disabled = false;
    bool operator==(const CarComponent&) const = default;
};
inline constexpr CarComponent CarComponent::Default{};

// Tag: an ambient traffic car.
struct TrafficCarComponent {
    static constexpr std::string_view Name = "TrafficCarComponent";
    static const TrafficCarComponent Default;
    bool Disabled = false;
    bool operator==(const TrafficCarComponent&) const = default;
};
inline constexpr TrafficCarComponent TrafficCarComponent::Default{};

// Tag, patrol-car state: driving to the call.
struct OnWayToCallComponent {
    static constexpr std::string_view Name = "OnWayToCallComponent";
    static const OnWayToCallComponent Default;
    bool Disabled = false;
    bool operator==(const OnWayToCallComponent&) const = default;
};
inline constexpr OnWayToCallComponent OnWayToCallComponent::Default{};

// Tag, patrol-car state: working at the call point.
struct OnCallComponent {
    static constexpr std::string_view Name = "OnCallComponent";
    static const OnCallComponent Default;
    bool Disabled = false;
    bool operator==(const OnCallComponent&) const = default;
};
inline constexpr OnCallComponent OnCallComponent::Default{};

// Tag, patrol-car state: driving back to the station.
struct OnWayToDepartmentComponent {
    static constexpr std::string_view Name = "OnWayToDepartmentComponent";
    static const OnWayToDepartmentComponent Default;
    bool Disabled = false;
    bool operator==(const OnWayToDepartmentComponent&) const = default;
};
inline constexpr OnWayToDepartmentComponent OnWayToDepartmentComponent::Default{};

// Index of the entity's scene object in the view provider.
struct ViewComponent {
    static constexpr std::string_view Name = "ViewComponent";
    static const ViewComponent Default;
    std::int32_t ViewIndex = 0;
    bool Disabled = false;
    bool operator==(const ViewComponent&) const = default;
};
inline constexpr ViewComponent ViewComponent::Default{};

// The entity follows a stored navigation path; the segment it is on.
struct FollowPathComponent {
    static constexpr std::string_view Name = "FollowPathComponent";
    static const FollowPathComponent Default;
    std::int32_t PathIndex = 0;
    std::int32_t CurrentSegment = 0;
    bool Disabled = false;
    bool operator==(const FollowPathComponent&) const = default;
};
inline constexpr FollowPathComponent FollowPathComponent::Default{};

// Tag: a path has been completed.
struct MovementCompletedComponent {
    static constexpr std::string_view Name = "MovementCompletedComponent";
    static const MovementCompletedComponent Default;
    bool Disabled = false;
    bool operator==(const MovementCompletedComponent&) const = default;
};
inline constexpr MovementCompletedComponent MovementCompletedComponent::Default{};

// Request to multiply the rotation by this quaternion.
struct RotationMulComponent {
    static constexpr std::string_view Name = "RotationMulComponent";
    static const RotationMulComponent Default;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    bool Disabled = false;
    bool operator==(const RotationMulComponent&) const = default;
};
inline constexpr RotationMulComponent RotationMulComponent::Default{};

// Request to replace the rotation by this quaternion.
struct RotationNewComponent {
    static constexpr std::string_view Name = "RotationNewComponent";
    static const RotationNewComponent Default;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    bool Disabled = false;
    bool operator==(const RotationNewComponent&) const = default;
};
inline constexpr RotationNewComponent RotationNewComponent::Default{};

// Request to move the position by this offset.
struct PositionAddComponent {
    static constexpr std::string_view Name = "PositionAddComponent";
    static const PositionAddComponent Default;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool Disabled = false;
    bool operator==(const PositionAddComponent&) const = default;
};
inline constexpr PositionAddComponent PositionAddComponent::Default{};

// Position in the city scene.
struct PositionComponent {
    static constexpr std::string_view Name = "PositionComponent";
    static const PositionComponent Default;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool Disabled = false;
    bool operator==(const PositionComponent&) const = default;
};
inline constexpr PositionComponent PositionComponent::Default{};

// Tag: the position changed in this tick.
struct PositionUpdatedComponent {
    static constexpr std::string_view Name = "PositionUpdatedComponent";
    static const PositionUpdatedComponent Default;
    bool Disabled = false;
    bool operator==(const PositionUpdatedComponent&) const = default;
};
inline constexpr PositionUpdatedComponent PositionUpdatedComponent::Default{};

// Tag: the rotation changed in this tick.
struct RotationUpdatedComponent {
    static constexpr std::string_view Name = "RotationUpdatedComponent";
    static const RotationUpdatedComponent Default;
    bool Disabled = false;
    bool operator==(const RotationUpdatedComponent&) const = default;
};
inline constexpr RotationUpdatedComponent RotationUpdatedComponent::Default{};

// Rotation quaternion.
struct RotationComponent {
    static constexpr std::string_view Name = "RotationComponent";
    static const RotationComponent Default;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    bool Disabled = false;
    bool operator==(const RotationComponent&) const = default;
};
inline constexpr RotationComponent RotationComponent::Default{};

// Driving speed in scene units per second, turning speed in degrees per second.
struct MovementParametersComponent {
    static constexpr std::string_view Name = "MovementParametersComponent";
    static const MovementParametersComponent Default;
    float MoveSpeed = 0.0f;
    float AngularSpeed = 0.0f;
    bool Disabled = false;
    bool operator==(const MovementParametersComponent&) const = default;
};
inline constexpr MovementParametersComponent MovementParametersComponent::Default{};

// The officer is marked for a call before any car is sent.
struct SelectedForCallComponent {
    static constexpr std::string_view Name = "SelectedForCallComponent";
    static const SelectedForCallComponent Default;
    std::int32_t IncidentIndex = 0;
    bool Disabled = false;
    bool operator==(const SelectedForCallComponent&) const = default;
};
inline constexpr SelectedForCallComponent SelectedForCallComponent::Default{};

}  // namespace precinct::ecs
