// The analytics device id: asked for once at the end of start-up. On the desktop it is a random
// GUID made on the first run and kept in the device preferences.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"

namespace precinct::framework {

class IAnalyticsDataProvider {
public:
    virtual ~IAnalyticsDataProvider() = default;
    virtual void Init() = 0;
    // None until the id is known.
    virtual const std::optional<std::string>& GetDeviceID() const = 0;
};

// Answers a device-id request through the callback: the id, or an error text.
class IDeviceIdSource {
public:
    virtual ~IDeviceIdSource() = default;
    using Callback = std::function<void(const std::string& deviceId, const std::optional<std::string>& error)>;
    virtual void RequestDeviceId(Callback callback) = 0;
};

// Keeps the id under the preference "AnalyticsDeviceId"; makes one when it is absent or empty.
class PreferencesDeviceIdSource final : public IDeviceIdSource {
public:
    static constexpr const char* PreferenceKey = "AnalyticsDeviceId";

    // The random source should be seeded from entropy, not the game's seeded one: a device id is
    // not part of any reproducible run.
    PreferencesDeviceIdSource(platform::IPreferences& preferences, platform::IRandom& random)
        : _preferences(preferences), _random(random) {}
    void RequestDeviceId(Callback callback) override;

private:
    platform::IPreferences& _preferences;
    platform::IRandom& _random;
};

// A random version-4 GUID in lower-case hexadecimal with hyphens.
std::string MakeGuid(platform::IRandom& random);

class AnalyticsParameterProvider final : public IAnalyticsDataProvider {
public:
    explicit AnalyticsParameterProvider(IDeviceIdSource& source) : _source(source) {}
    void Init() override;
    const std::optional<std::string>& GetDeviceID() const override { return _deviceId; }

private:
    IDeviceIdSource& _source;
    std::optional<std::string> _deviceId;
};

}  // namespace precinct::framework
