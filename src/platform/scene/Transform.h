// The placement of a world object: position, rotation about the view axis and scale, relative to its parent.
#pragma once

namespace precinct::platform {

struct Vec3 {
    float X = 0;
    float Y = 0;
    float Z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend Vec3 operator*(Vec3 a, float k) { return {a.X * k, a.Y * k, a.Z * k}; }
    bool operator==(const Vec3&) const = default;
};

// Local values; the world values are composed through the parents (see Node::WorldPosition).
// The game's maps are drawn top-down, so rotation is one angle about the Z axis, in degrees.
struct Transform {
    Vec3 LocalPosition;
    float LocalRotation = 0;
    Vec3 LocalScale{1, 1, 1};
    bool operator==(const Transform&) const = default;
};

}  // namespace precinct::platform
