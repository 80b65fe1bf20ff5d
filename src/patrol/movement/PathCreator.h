// The day's navigation paths, one per moving entity and keyed by its id, and the speed rule that fits
// a patrol car's trip into its call's time. Paths are computed only when a leg starts; their corner
// storage is reused, so a day in motion allocates nothing for them after its first legs.
#pragma once

#include <string>
#include <vector>

#include "model/patrol/PatrolConfigs.h"
#include "platform/log/Errors.h"
#include "platform/nav/NavMesh.h"

namespace precinct::patrol {

using platform::nav::NavPath;
using platform::nav::PathStatus;

// A point of a leg that lies farther than the search distance from the mesh.
class PathSnapError : public platform::ArgumentError {
public:
    using platform::ArgumentError::ArgumentError;
};

class IPathCreator {
public:
    virtual ~IPathCreator() = default;
    // Snaps both points to the mesh (a PathSnapError naming the point that fails), then stores the path
    // between them under pathId, whatever its status, and returns it. An id still stored is refused
    // (argument error naming "pathId") before anything is computed.
    virtual const NavPath& CreatePath(int pathId, platform::Vec3 from, platform::Vec3 to) = 0;
    // Argument errors naming "pathId" for an unknown id.
    virtual const NavPath& GetPath(int pathId) const = 0;
    virtual void RemovePath(int pathId) = 0;
    virtual bool HasPath(int pathId) const = 0;
};

class PathCreator final : public IPathCreator {
public:
    static constexpr float NearestPointSearchDistance = 1.0f;

    explicit PathCreator(const platform::nav::INavMesh& mesh) : _mesh(mesh) {}

    const NavPath& CreatePath(int pathId, platform::Vec3 from, platform::Vec3 to) override;
    const NavPath& GetPath(int pathId) const override;
    void RemovePath(int pathId) override;
    bool HasPath(int pathId) const override { return Find(pathId) != nullptr; }
    int Count() const;

private:
    struct Slot {
        int Id = 0;
        bool Used = false;
        NavPath Path;
    };
    const Slot* Find(int pathId) const;
    platform::Vec3 Snap(platform::Vec3 point) const;

    const platform::nav::INavMesh& _mesh;
    std::vector<Slot> _pathsContainer;  // a handful of paths at a time: a linear search beats hashing
};

// The point in the engine's text form, "(x.xx, y.yy, z.zz)".
std::string FormatPoint(platform::Vec3 point);

// Sum of the straight distances between consecutive corners.
float GetLength(const NavPath& path);

class IMoveSpeedOnPathEvaluator {
public:
    virtual ~IMoveSpeedOnPathEvaluator() = default;
    virtual float Evaluate(const model::CallConfig* callConfig, const NavPath* path) const = 0;
};

// Path length / ((CompleteTime - TimeOnPoint) / 2): the way out and the way back each take half of the
// time the call does not spend at its point. A missing config or path is an argument error naming it.
class MoveSpeedOnPathEvaluator final : public IMoveSpeedOnPathEvaluator {
public:
    float Evaluate(const model::CallConfig* callConfig, const NavPath* path) const override;
};

}  // namespace precinct::patrol
