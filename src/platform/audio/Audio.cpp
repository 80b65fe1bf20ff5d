/*
 * Bounds source volumes, catching NaN first because std::clamp would let it through.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

namespace precinct::platform {

float ClampSourceVolume(float volume) {
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace precinct::platform
