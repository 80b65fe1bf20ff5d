/*
 * Snaps both ends of a leg to the navigation mesh, has the mesh compute the path between them and
 * keeps the result in a slot found by id; a path's length can then be turned into a speed. A slot
 * goes from free to used in CreatePath and back in RemovePath, and stays in the vector either way.
 * Lookups go through Find, which skips free slots, so an id left in a freed slot never matches.
 */
#include "patrol/movement/PathCreator.h"

#include <fmt/format.h>

#include <algorithm>

#include "patrol/movement/ComponentsConvert.h"

namespace precinct::patrol {

std::string FormatPoint(platform::Vec3 point) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", point.X, point.Y, point.Z);
}

float GetLength(const NavPath& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.Corners.size(); ++i) length += Distance(path.Corners[i - 1], path.Corners[i]);
    return length;
}

platform::Vec3 PathCreator::Snap(platform::Vec3 point) const {
    const auto snapped = _mesh.NearestPoint(point, NearestPointSearchDistance);
    if (!snapped)
        throw PathSnapError(fmt::format("Can't Find Nearest Point To {0} Point On Mesh Within {1} Distance",
                                        FormatPoint(point), NearestPointSearchDistance));
    return *snapped;
}

const NavPath& PathCreator::CreatePath(int pathId, platform::Vec3 from, platform::Vec3 to) {
    if (Find(pathId)) throw platform::ArgumentError("pathId", "a path is stored under " + std::to_string(pathId));
    // Both ends are snapped before a slot is chosen, so a PathSnapError leaves the container as it
    // was.
    const platform::Vec3 start = Snap(from);
    const platform::Vec3 end = Snap(to);
    auto slot = std::find_if(_pathsContainer.begin(), _pathsContainer.end(), [](const Slot& s) { return !s.Used; });
    if (slot == _pathsContainer.end()) slot = _pathsContainer.emplace(_pathsContainer.end());
    // Used is set only after this call, so the slot stays free if it throws.
    _mesh.FindPath(start, end, slot->Path);
    slot->Id = pathId;
    slot->Used = true;
    // The reference points into the vector: a later CreatePath that grows it moves the slots, so a
    // caller must then ask GetPath again.
    return slot->Path;
}

const PathCreator::Slot* PathCreator::Find(int pathId) const {
    for (const Slot& slot : _pathsContainer)
        if (slot.Used && slot.Id == pathId) return &slot;
    return nullptr;
}

const NavPath& PathCreator::GetPath(int pathId) const {
    const Slot* slot = Find(pathId);
    if (!slot) throw platform::ArgumentError("pathId", "no path is stored under " + std::to_string(pathId));
    return slot->Path;
}

void PathCreator::RemovePath(int pathId) {
    auto* slot = const_cast<Slot*>(Find(pathId));
    if (!slot) throw platform::ArgumentError("pathId", "no path is stored under " + std::to_string(pathId));
    slot->Used = false;
    slot->Path.Corners.clear();  // keeps its storage for the next leg
    slot->Path.Status = PathStatus::None;
}

int PathCreator::Count() const {
    return static_cast<int>(
        std::count_if(_pathsContainer.begin(), _pathsContainer.end(), [](const Slot& s) { return s.Used; }));
}

float MoveSpeedOnPathEvaluator::Evaluate(const model::CallConfig* callConfig, const NavPath* path) const {
    if (!callConfig) throw platform::ArgumentError("callConfig", "is missing");
    if (!path) throw platform::ArgumentError("path", "is missing");
    // With a length of 100, CompleteTime 50 and TimeOnPoint 10, each way gets 20 and the speed is
    // 5.
    return GetLength(*path) / ((callConfig->CompleteTime - callConfig->TimeOnPoint) * 0.5f);
}

}  // namespace precinct::patrol
