// Curves from a number to a number, made of keys joined by cubic Hermite segments: the slide's
// movement curve, the drag's response curve and the like. Written in templates as a list of keys,
// each [time, value] (flat tangents) or [time, value, inTangent, outTangent].
#pragma once

#include <vector>

#include "platform/scene/JsonFwd.h"

namespace precinct::framework {

struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time (equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Before the first key the first value, after the last key the last value; 0 without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }

    // (0, 0) to (1, 1) with flat tangents: 3t² − 2t³ on 0..1.
    static AnimationCurve EaseInOut();
    static AnimationCurve Constant(float value);

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace precinct::framework

namespace precinct::platform {

template <>
struct JsonCodec<framework::AnimationCurve> {
    static framework::AnimationCurve Read(const Json& j);
    static Json Write(const framework::AnimationCurve& curve);
};

}  // namespace precinct::platform
