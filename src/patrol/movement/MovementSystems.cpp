/*
 * Moves entities through requests and flags held in the game state. The path follower doesn't
 * change a transform itself: it adds a position offset and a new rotation, which the transform
 * system applies when it next runs, marking the entity as updated. View synchronization consumes
 * those marks, copies the transforms to the views and refreshes car state and route lines. A
 * component that a step depends on but can't find is an error, not a reason to skip the entity,
 * except in the car pass, which skips cars lacking a view or position.
 */
#include "patrol/movement/MovementSystems.h"

#include <algorithm>

#include "ecs/EcsErrors.h"

namespace precinct::patrol {

using namespace ecs;
using namespace ComponentsConvertExtensions;

namespace {

template <class TRequired, class TUser>
const TRequired& Require(GameState& state, EntityId id) {
    const auto* component = state.TryGet(id, TRequired::Default);
    if (!component)
        throw InvalidOperationError(std::string(TRequired::Name) + " Must Be Present If You Use " +
                                    std::string(TUser::Name));
    return *component;
}

// The caller writes directly into the component that Require found, so no separate store step
// follows.
template <class TRequired, class TUser>
TRequired& RequireMutable(GameState& state, EntityId id) {
    return const_cast<TRequired&>(Require<TRequired, TUser>(state, id));
}

template <class TTag>
void AddOnce(GameState& state, EntityId id) {
    // The mark may already be there, for instance when one entity had both a new rotation and a
    // rotation product in the same run.
    if (!state.Has(id, TTag::Default)) state.Add(id, TTag{});
}

}  // namespace

// Paths are looked up by the entity id used as a key. The view index has to be read before the
// entity is removed, since it is held in one of its components. The checks let this work for an
// entity that has no path or no view.
void RemoveVehicle(GameState& state, EntityId id, IPathCreator& paths, IViewProvider& views) {
    const int key = static_cast<int>(id);
    if (paths.HasPath(key)) paths.RemovePath(key);
    if (const auto* view = state.TryGet(id, ViewComponent::Default); view && views.HasView(view->ViewIndex))
        views.FreeView(view->ViewIndex);
    state.RemoveEntity(id);
}

void TransformModificationsProcessingSystem::Simulate(float) {
    GameState& state = Current();
    // Replacements come before products, so an entity with both requests gets the new rotation
    // first and is then turned from there.
    for (const auto [id, request] : state.GetAll(RotationNewComponent::Default)) {
        RequireMutable<RotationComponent, RotationNewComponent>(state, id) = ToRotation(ToQuaternion(request));
        state.Remove(id, RotationNewComponent::Default);
        AddOnce<RotationUpdatedComponent>(state, id);
    }
    for (const auto [id, request] : state.GetAll(RotationMulComponent::Default)) {
        auto& rotation = RequireMutable<RotationComponent, RotationMulComponent>(state, id);
        // With the request on the left, the turn is applied after the present rotation, and so
        // about the world axes and not the entity's own.
        rotation = ToRotation(Multiply(ToQuaternion(request), ToQuaternion(rotation)));
        state.Remove(id, RotationMulComponent::Default);
        AddOnce<RotationUpdatedComponent>(state, id);
    }
    for (const auto [id, request] : state.GetAll(PositionAddComponent::Default)) {
        auto& position = RequireMutable<PositionComponent, PositionAddComponent>(state, id);
        position = ToPosition(ToVector3(position) + ToVector3(request));
        state.Remove(id, PositionAddComponent::Default);
        AddOnce<PositionUpdatedComponent>(state, id);
    }
}

// The index must lie within the path. For a path of 100 corners, asking for corner 64 after a
// window of 0 to 63 moves the start to 64 and copies the remaining 36.
platform::Vec3 FollowPathSystem::Corner(const NavPath& path, int index) {
    if (index < _windowStart || index >= _windowStart + _windowCount) {
        // Slide the window so that it starts at the corner asked for.
        const int total = static_cast<int>(path.Corners.size());
        _windowStart = index;
        _windowCount = std::min(CacheSize, total - index);
        std::copy_n(path.Corners.begin() + index, _windowCount, _cache.begin());
    }
    return _cache[static_cast<std::size_t>(index - _windowStart)];
}

// The path index is taken by value because the component it came from is removed here.
void FollowPathSystem::StopFollowing(GameState& state, EntityId id, int pathIndex) {
    _paths.RemovePath(pathIndex);
    state.Remove(id, FollowPathComponent::Default);
    AddOnce<MovementCompletedComponent>(state, id);
}

void FollowPathSystem::Simulate(float delta) {
    GameState& state = Current();
    for (const auto [id, follow] : state.GetAll(FollowPathComponent::Default)) {
        const auto& position = Require<PositionComponent, FollowPathComponent>(state, id);
        // The result isn't used. The check makes a missing rotation fail here, before a rotation
        // request is added that the transform system could not apply.
        Require<RotationComponent, FollowPathComponent>(state, id);
        const auto& movement = Require<MovementParametersComponent, FollowPathComponent>(state, id);

        const NavPath& path = _paths.GetPath(follow.PathIndex);
        if (path.Status == PathStatus::None) throw InvalidOperationError("Can't Get Valid Path");
        const int count = static_cast<int>(path.Corners.size());
        // The buffer is shared by all followers, so a window left from the previous entity would
        // return corners of the wrong path.
        _windowStart = 0;
        _windowCount = 0;  // every path starts with an empty window

        // This must come before the first call to Corner, which does not check its index against
        // the path.
        if (follow.CurrentSegment < 0 || follow.CurrentSegment >= count)
            throw ArgumentOutOfRangeError("currentSegment", "is " + std::to_string(follow.CurrentSegment) +
                                                                " on a path of " + std::to_string(count) + " corners");
        const platform::Vec3 old = ToVector3(position);
        // A corner within Epsilon counts as reached, so a tiny leftover distance does not set the
        // heading. If it was the last corner, following ends below without any movement request.
        if (Distance(Corner(path, follow.CurrentSegment), old) <= Epsilon) ++follow.CurrentSegment;
        if (follow.CurrentSegment >= count) {
            StopFollowing(state, id, follow.PathIndex);
            continue;
        }

        // This is the distance the entity may travel in this step, spent leg by leg so that short
        // legs don't slow it down. With 5 units, a first leg of 3 and a second of 4, it passes the
        // first corner with 2 left and stops halfway along the second leg.
        float remaining = movement.MoveSpeed * delta;
        platform::Vec3 from = old;
        platform::Vec3 target = Corner(path, follow.CurrentSegment);
        platform::Vec3 next;
        bool finished = false;
        while (true) {
            const float distance = Distance(target, from);
            if (remaining <= distance) {
                // With no distance left to cover, remaining can also be 0, and the test avoids
                // dividing 0 by 0.
                next = distance > 0 ? from + (target - from) * (remaining / distance) : from;
                break;
            }
            remaining -= distance;
            ++follow.CurrentSegment;
            // Whatever distance is left after the last corner is dropped, so the entity ends
            // exactly on it.
            if (follow.CurrentSegment >= count) {
                next = target;
                finished = true;
                break;
            }
            from = target;
            target = Corner(path, follow.CurrentSegment);
        }
        const int pathIndex = follow.PathIndex;
        // The request is an offset from the unchanged stored position, so it has to be measured
        // from old and not from the last corner passed.
        state.Add(id, ToPositionAdd(next - old));
        state.Add(id, ToRotationNew(LookRotation(target - next)));
        if (finished) StopFollowing(state, id, pathIndex);
    }
}

void ViewSynchronizationSystem::Simulate(float) {
    GameState& state = Current();
    for (const auto [id, flag] : state.GetAll(PositionUpdatedComponent::Default)) {
        state.Remove(id, PositionUpdatedComponent::Default);
        const auto& position = Require<PositionComponent, PositionUpdatedComponent>(state, id);
        const auto& view = Require<ViewComponent, PositionUpdatedComponent>(state, id);
        _views.GetView(view.ViewIndex).SetPosition(ToVector3(position));
    }
    for (const auto [id, flag] : state.GetAll(RotationUpdatedComponent::Default)) {
        state.Remove(id, RotationUpdatedComponent::Default);
        const auto& rotation = Require<RotationComponent, RotationUpdatedComponent>(state, id);
        const auto& view = Require<ViewComponent, RotationUpdatedComponent>(state, id);
        _views.GetView(view.ViewIndex).Rotation = ToQuaternion(rotation);
    }
    // This pass covers all cars, whether or not they moved, because being on call can change
    // without any transform update.
    for (const auto [id, car] : state.GetAll(CarComponent::Default)) {
        const auto* view = state.TryGet(id, ViewComponent::Default);
        const auto* position = state.TryGet(id, PositionComponent::Default);
        if (!view || !position) continue;
        // The cast gives null for a view that is not a CarView, which is treated as an error and
        // not skipped.
        auto* carView = dynamic_cast<CarView*>(&_views.GetView(view->ViewIndex));
        if (!carView) throw InvalidOperationError("view null reference");
        carView->SetCarEnable(!state.Has(id, OnCallComponent::Default));
        const auto* follow = state.TryGet(id, FollowPathComponent::Default);
        if (!follow) continue;
        const NavPath& path = _paths.GetPath(follow->PathIndex);
        _route.clear();
        // The line starts at the car and continues with the corners still ahead: at segment 2 of a
        // path with 5 corners it holds the position and corners 2, 3 and 4.
        _route.push_back(ToVector3(*position));
        // Clamping comes before the cast, as a negative segment would become a huge unsigned
        // index.
        const auto first = static_cast<std::size_t>(std::max(follow->CurrentSegment, 0));
        if (first < path.Corners.size())
            _route.insert(_route.end(), path.Corners.begin() + static_cast<std::ptrdiff_t>(first), path.Corners.end());
        carView->DrawPath(_route);
    }
}

}  // namespace precinct::patrol
