// Where the device preferences live when no directory is given on the command line.
#pragma once

#include <filesystem>

namespace precinct::platform {

// $XDG_DATA_HOME/precinct, or ~/.local/share/precinct when XDG_DATA_HOME is unset, empty or
// relative (relative values are ignored, as the base-directory convention asks). Either
// argument may be null. No home directory: PreferencesError.
std::filesystem::path DefaultDataDirectory(const char* xdgDataHome, const char* home);
// The same from this process's environment.
std::filesystem::path DefaultDataDirectory();

}  // namespace precinct::platform
