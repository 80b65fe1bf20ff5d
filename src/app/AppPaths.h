// Where the game keeps its preferences and its logs on this machine.
#pragma once

#include <filesystem>
#include <optional>

namespace precinct::app {

// The preferences' directory: the override when given, else $XDG_DATA_HOME/precinct, else
// ~/.local/share/precinct. Throws std::runtime_error when neither variable gives an absolute path.
std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& override);

// The logs' directory: $XDG_STATE_HOME/precinct, else ~/.local/state/precinct.
std::filesystem::path ResolveStateDir();

// Where a run's logs go: <data dir>/logs when the data directory was chosen on the command line (a run
// kept apart keeps its logs with it), else the state directory.
std::filesystem::path ResolveLogDir(const std::optional<std::filesystem::path>& dataDirOverride);

// Creates the directory and its parents; throws std::runtime_error naming it on failure.
void EnsureDirectory(const std::filesystem::path& dir);

}  // namespace precinct::app
