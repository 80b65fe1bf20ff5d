// The player's two volume settings and their save chunk "SoundOptions":
// {"sound":<0..1>,"music":<0..1>}.
#pragma once

#include <optional>
#include <string>

#include "framework/save/SaveDataProvider.h"

namespace precinct::framework {

struct SoundOptions {
    float sound = 1.0f;
    float music = 1.0f;
};

// A volume factor as stored: clamped to 0..1, NaN taken as the default 1.
float ClampVolume(float volume);
// The same for a number read as a double, clamped before it is narrowed to float.
float ClampVolumeNumber(double volume);

class SoundOptionsProvider final : public ISaveDataProvider {
public:
    const std::string& Key() const override { return _key; }
    std::optional<std::string> GetData() const override;
    // A missing or null member keeps the default 1; a number (or a number written as text, such as
    // "NaN") is clamped. Anything else throws and leaves the options as they were.
    void SetData(const std::optional<std::string>& jsonData) override;

    const SoundOptions& Options() const { return _options; }
    void SetSound(float volume) { _options.sound = ClampVolume(volume); }
    void SetMusic(float volume) { _options.music = ClampVolume(volume); }

private:
    std::string _key = "SoundOptions";
    SoundOptions _options;
};

}  // namespace precinct::framework
