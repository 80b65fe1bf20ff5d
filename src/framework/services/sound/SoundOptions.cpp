/*
 * Turns the two volume settings into a small JSON object and back, keeping each volume within
 * 0..1. Writing goes through AppendFloat, reading through ReadVolume, and both clamp functions
 * also serve the setters. SetData replaces the options in one assignment, so an exception on the
 * way leaves the old values in place.
 */
#include "framework/services/sound/SoundOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/json/Json.h"

namespace precinct::framework {

float ClampVolume(float volume) {
    // std::clamp would hand a NaN straight back, because its comparisons with NaN are false.
    if (std::isnan(volume)) return 1.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

float ClampVolumeNumber(double volume) {
    if (std::isnan(volume)) return 1.0f;
    return static_cast<float>(std::clamp(volume, 0.0, 1.0));
}

namespace {

void AppendFloat(std::string& out, float value) {
    // std::to_chars ignores the locale and writes the shortest text that reads back as the same
    // float, which fits in 32 characters.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

float ReadVolume(const nlohmann::json& object, const char* member) {
    const auto it = object.find(member);
    if (it == object.end() || it->is_null()) return 1.0f;
    if (it->is_number()) return ClampVolumeNumber(it->get<double>());
    if (it->is_string()) {
        // Non-finite numbers are stored as text ("NaN", "Infinity").
        const auto& text = it->get_ref<const std::string&>();
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be consumed, so "0.5x" and an empty string throw below, while
        // "Infinity" parses and clamps to 1.
        if (error == std::errc{} && end == text.data() + text.size()) return ClampVolumeNumber(value);
    }
    throw std::runtime_error(std::string("SoundOptions: member \"") + member + "\" is not a number: " + it->dump());
}

}  // namespace

std::optional<std::string> SoundOptionsProvider::GetData() const {
    std::string out = "{\"sound\":";
    AppendFloat(out, _options.sound);
    out += ",\"music\":";
    AppendFloat(out, _options.music);
    out += '}';
    return out;
}

void SoundOptionsProvider::SetData(const std::optional<std::string>& jsonData) {
    if (!jsonData) {
        _options = {};
        return;
    }
    const auto json = nlohmann::json::parse(*jsonData);
    if (json.is_null()) {
        _options = {};
        return;
    }
    if (!json.is_object()) throw std::runtime_error("SoundOptions: not a JSON object: " + *jsonData);
    // Both members are read before the assignment, so a bad "music" does not leave a new "sound"
    // behind.
    _options = SoundOptions{ReadVolume(json, "sound"), ReadVolume(json, "music")};
}

}  // namespace precinct::framework
