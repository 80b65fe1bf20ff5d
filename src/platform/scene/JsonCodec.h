// Reading and writing property values as JSON, for templates and for bindings that write by name.
// Read throws std::invalid_argument with a short description of what was expected.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "platform/render/Geometry.h"
#include "platform/scene/JsonFwd.h"
#include "platform/scene/Transform.h"

namespace precinct::platform {

// Only a JSON true or false is accepted; 0, 1 and "true" all throw.
template <>
struct JsonCodec<bool> {
    static bool Read(const Json& j) {
        if (!j.is_boolean()) throw std::invalid_argument("expected true or false");
        return j.get<bool>();
    }
    static Json Write(bool v) { return v; }
};

// Covers the integer types except bool, which has its own codec. Nothing is rounded or wrapped:
// 3.0 is stored as a floating-point number and throws, and a value that T cannot hold throws too.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonCodec<T> {
    static T Read(const Json& j) {
        // Unsigned storage is checked first because values above the int64 maximum fit only there.
        // For a uint8_t, 255 passes and 300 throws here.
        if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                throw std::invalid_argument("the number is out of range");
            return static_cast<T>(v);
        }
        if (!j.is_number_integer()) throw std::invalid_argument("expected a whole number");
        auto v = j.get<std::int64_t>();
        // Reached by numbers stored as signed, such as negatives. std::in_range compares by value
        // across signedness, so -1 read as an unsigned T throws instead of turning into a huge
        // number.
        if (!std::in_range<T>(v)) throw std::invalid_argument("the number is out of range");
        return static_cast<T>(v);
    }
    static Json Write(T v) { return v; }
};

// Accepts whole numbers as well, so 2 reads as 2.0. A double that float cannot represent exactly
// loses precision.
template <std::floating_point T>
struct JsonCodec<T> {
    static T Read(const Json& j) {
        if (!j.is_number()) throw std::invalid_argument("expected a number");
        return j.get<T>();
    }
    static Json Write(T v) { return v; }
};

// Numbers and booleans are not turned into text; they throw.
template <>
struct JsonCodec<std::string> {
    static std::string Read(const Json& j) {
        if (!j.is_string()) throw std::invalid_argument("expected a string");
        return j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};

namespace json_detail {
// Both counts are inclusive. A wrong length and a non-numeric element throw the same text, so the
// caller's description must cover the whole form. Callers may index up to minCount without a check
// and must test the size beyond that.
inline std::vector<float> Floats(const Json& j, std::size_t minCount, std::size_t maxCount, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) throw std::invalid_argument(what);
    std::vector<float> v;
    for (const auto& e : j) {
        if (!e.is_number()) throw std::invalid_argument(what);
        v.push_back(e.get<float>());
    }
    return v;
}
}  // namespace json_detail

template <>
struct JsonCodec<Vec2> {
    static Vec2 Read(const Json& j) {
        auto v = json_detail::Floats(j, 2, 2, "expected [x, y]");
        return {v[0], v[1]};
    }
    static Json Write(Vec2 v) { return Json::array({v.X, v.Y}); }
};

// Two numbers are enough and Z becomes 0. Write gives all three, so [1, 2] comes back as [1, 2,
// 0].
template <>
struct JsonCodec<Vec3> {
    static Vec3 Read(const Json& j) {
        auto v = json_detail::Floats(j, 2, 3, "expected [x, y] or [x, y, z]");
        return {v[0], v[1], v.size() > 2 ? v[2] : 0.0f};
    }
    static Json Write(Vec3 v) { return Json::array({v.X, v.Y, v.Z}); }
};

template <>
struct JsonCodec<Rect> {
    static Rect Read(const Json& j) {
        auto v = json_detail::Floats(j, 4, 4, "expected [x, y, width, height]");
        return {v[0], v[1], v[2], v[3]};
    }
    static Json Write(const Rect& r) { return Json::array({r.X, r.Y, r.Width, r.Height}); }
};

// A colour is [r, g, b] or [r, g, b, a] with channels 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct JsonCodec<Color> {
    // A string goes to the hex parser and anything else must be an array. Array channels outside
    // 0..1 throw rather than being clamped, and a missing alpha means opaque.
    static Color Read(const Json& j) {
        static constexpr const char* what = "expected [r, g, b, a] with channels 0..1, or \"#RRGGBB[AA]\"";
        if (j.is_string()) return FromHex(j.get<std::string>(), what);
        auto v = json_detail::Floats(j, 3, 4, what);
        for (float c : v)
            if (c < 0 || c > 1) throw std::invalid_argument(what);
        return {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
    }
    // The array form with alpha is used even for a colour that was read from hex text.
    static Json Write(Color c) { return Json::array({c.R, c.G, c.B, c.A}); }

private:
    static Color FromHex(const std::string& text, const char* what) {
        // Seven characters are "#" with three pairs of digits, nine are "#" with four. Checking
        // the length first keeps the pair reads below inside the string and within the four
        // channels.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw std::invalid_argument(what);
        // Alpha starts at 1 and keeps that value when the text has no fourth pair.
        float channels[4] = {1, 1, 1, 1};
        // Pair i starts at character 1 + 2i. For length 7 the starts are 1, 3 and 5, and 7 ends
        // the loop; length 9 also admits 7. "#FF8000" gives 1, 128/255 (about 0.502), 0 and alpha
        // 1.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            unsigned value = 0;
            const char* first = text.data() + 1 + i * 2;
            auto [end, ec] = std::from_chars(first, first + 2, value, 16);
            // from_chars stops quietly at the first character that is not a hex digit. In "1G" it
            // succeeds after one character, so the end must be compared as well as the error code.
            if (ec != std::errc() || end != first + 2) throw std::invalid_argument(what);
            channels[i] = static_cast<float>(value) / 255.0f;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
};

// Any JSON, kept as written (options objects for adapters and the like).
template <>
struct JsonCodec<Json> {
    // There is no form to check, so this accepts every JSON value, null included.
    static Json Read(const Json& j) { return j; }
    static Json Write(const Json& j) { return j; }
};

// Elements use their own codec, so lists can nest. One bad element fails the whole read.
template <class T>
struct JsonCodec<std::vector<T>> {
    static std::vector<T> Read(const Json& j) {
        if (!j.is_array()) throw std::invalid_argument("expected an array");
        std::vector<T> v;
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                v.push_back(JsonCodec<T>::Read(j[i]));
            } catch (const std::invalid_argument& e) {
                // Each level adds its index, counted from 0, so a bad number in a list of lists
                // reads "element 2: element 0: expected a number".
                throw std::invalid_argument("element " + std::to_string(i) + ": " + e.what());
            }
        }
        return v;
    }
    static Json Write(const std::vector<T>& v) {
        // A default Json is null; starting from an array makes an empty vector write [], which
        // Read accepts.
        Json j = Json::array();
        for (const auto& e : v) j.push_back(JsonCodec<T>::Write(e));
        return j;
    }
};

}  // namespace precinct::platform
