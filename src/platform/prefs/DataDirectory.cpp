/*
 * Picks the first absolute base directory of the two and appends the game's own folder; nothing is
 * created on disk.
 */
#include "platform/prefs/DataDirectory.h"

#include <cstdlib>

#include "platform/prefs/Preferences.h"

namespace precinct::platform {

std::filesystem::path DefaultDataDirectory(const char* xdgDataHome, const char* home) {
    // Null is tested first because a path cannot be built from it. A relative value such as "data"
    // falls through to `home`.
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / "precinct";
    if (home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / "precinct";
    throw PreferencesError(
        "no data directory: neither XDG_DATA_HOME nor HOME is an absolute path; give one with --data-dir");
}

std::filesystem::path DefaultDataDirectory() {
    return DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace precinct::platform
