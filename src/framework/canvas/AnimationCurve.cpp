/*
 * Evaluates curves made of keys and converts them from and to JSON. The constructor sorts the
 * keys, and the binary search in Evaluate depends on that order. Read refuses numbers that are not
 * finite before it builds a curve, which also keeps NaN times out of the sort; keys passed in
 * directly by code do not go through that check.
 */
#include "framework/canvas/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/JsonCodec.h"

namespace precinct::framework {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // NaN falls to the first value rather than spreading.
    if (!(time > _keys.front().Time)) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;
    // The two returns above leave a time strictly between the first and last key, so the search
    // finds a later key and that key has one before it.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float span = k1.Time - k0.Time;
    if (span <= 0) return k1.Value;
    float s = (time - k0.Time) / span;
    float s2 = s * s, s3 = s2 * s;
    // At s = 0 only h00 is 1 and at s = 1 only h01 is, so the curve meets both keys. Between flat
    // keys (0, 0) and (2, 10), time 0.5 gives s = 0.25, h01 = 0.15625 and the value 1.5625.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span.
    return h00 * k0.Value + h10 * span * k0.OutTangent + h01 * k1.Value + h11 * span * k1.InTangent;
}

AnimationCurve AnimationCurve::EaseInOut() { return AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

// A single key is enough, because Evaluate returns the first value up to its time and the last
// value after it.
AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

}  // namespace precinct::framework

namespace precinct::platform {

framework::AnimationCurve JsonCodec<framework::AnimationCurve>::Read(const Json& j) {
    static constexpr const char* what = "expected a list of keys [time, value] or [time, value, in, out]";
    if (!j.is_array()) throw std::invalid_argument(what);
    std::vector<framework::Keyframe> keys;
    for (const auto& key : j) {
        auto v = json_detail::Floats(key, 2, 4, what);
        // Three numbers would give an in tangent without an out tangent, so that length is refused
        // although it lies within the bounds.
        if (v.size() == 3) throw std::invalid_argument(what);
        for (float f : v)
            if (!std::isfinite(f)) throw std::invalid_argument(what);
        keys.push_back({v[0], v[1], v.size() > 2 ? v[2] : 0.0f, v.size() > 3 ? v[3] : 0.0f});
    }
    return framework::AnimationCurve(std::move(keys));
}

Json JsonCodec<framework::AnimationCurve>::Write(const framework::AnimationCurve& curve) {
    Json j = Json::array();
    // Tangents are written even when flat, so a key read as [time, value] comes back with four
    // numbers and the same meaning.
    for (const auto& k : curve.Keys()) j.push_back(Json::array({k.Time, k.Value, k.InTangent, k.OutTangent}));
    return j;
}

}  // namespace precinct::platform
