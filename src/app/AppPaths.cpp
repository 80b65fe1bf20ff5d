/*
 * Works out the directories for preferences and logs from a command-line override or the
 * environment, and creates a directory on request. BaseDir only computes a path, so a caller
 * passes the result to EnsureDirectory before relying on it being there.
 */
#include "app/AppPaths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/prefs/DataDirectory.h"

namespace precinct::app {

namespace {

// An XDG base directory, or its default below $HOME. Relative values are ignored, as the XDG rules say.
std::filesystem::path BaseDir(const char* variable, const char* homeRelativeDefault) {
    // An empty variable counts as unset, and a relative one falls through to $HOME:
    // XDG_STATE_HOME=state with HOME=/home/u gives /home/u/.local/state.
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
        std::filesystem::path path(value);
        if (path.is_absolute()) return path;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0' || !std::filesystem::path(home).is_absolute())
        throw std::runtime_error(std::string("neither $") + variable + " nor $HOME names an absolute directory");
    return std::filesystem::path(home) / homeRelativeDefault;
}

}  // namespace

std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& override) {
    // A relative override is fixed against the working directory at the time of the call: run1
    // given in /tmp becomes /tmp/run1, and its logs go to /tmp/run1/logs.
    if (override) return std::filesystem::absolute(*override);
    return platform::DefaultDataDirectory();
}

std::filesystem::path ResolveStateDir() { return BaseDir("XDG_STATE_HOME", ".local/state") / "precinct"; }

std::filesystem::path ResolveLogDir(const std::optional<std::filesystem::path>& dataDirOverride) {
    if (dataDirOverride) return ResolveDataDir(dataDirOverride) / "logs";
    return ResolveStateDir();
}

void EnsureDirectory(const std::filesystem::path& dir) {
    // With an error code the call reports failure without throwing, so the exception below can
    // name the directory.
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // The second test catches a path that is no directory although no error was reported; the
    // message then carries no reason.
    if (error || !std::filesystem::is_directory(dir))
        throw std::runtime_error("cannot create the directory " + dir.string() +
                                 (error ? ": " + error.message() : std::string()));
}

}  // namespace precinct::app
