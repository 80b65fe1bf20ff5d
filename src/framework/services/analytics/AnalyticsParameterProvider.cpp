/*
 * Gets the device id through a callback: the preferences source answers with the kept id, or makes
 * and stores one first, and Init keeps the answer unless it carries an error.
 */
#include "framework/services/analytics/AnalyticsParameterProvider.h"

#include <array>

namespace precinct::framework {

std::string MakeGuid(platform::IRandom& random) {
    std::array<int, 16> bytes{};
    for (int& byte : bytes) byte = random.Range(0, 256);
    bytes[6] = (bytes[6] & 0x0f) | 0x40;  // version 4
    bytes[8] = (bytes[8] & 0x3f) | 0x80;  // RFC 4122 variant
    constexpr const char* kHex = "0123456789abcdef";
    std::string guid;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) guid += '-';
        guid += kHex[bytes[i] >> 4];
        guid += kHex[bytes[i] & 0x0f];
    }
    return guid;
}

void PreferencesDeviceIdSource::RequestDeviceId(Callback callback) {
    std::string id = _preferences.GetString(PreferenceKey);
    if (id.empty()) {
        id = MakeGuid(_random);
        _preferences.SetString(PreferenceKey, id);
    }
    callback(id, std::nullopt);
}

void AnalyticsParameterProvider::Init() {
    // The callback holds this, so the provider must outlive a source that answers later.
    _source.RequestDeviceId([this](const std::string& deviceId, const std::optional<std::string>& error) {
        if (!error) _deviceId = deviceId;
    });
}

}  // namespace precinct::framework
