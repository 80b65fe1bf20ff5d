// An exclusive lock on a data directory, so one process at a time owns its preferences.
#pragma once

#include <filesystem>

namespace precinct::platform {

class DirectoryLock {
public:
    // Takes an advisory lock (flock) on the lock file in dir, creating it when needed. Held by
    // another process, or by another DirectoryLock of this process: PreferencesError
    // "another precinct is using <dir>". The lock goes with the object, or with the process.
    DirectoryLock(const std::filesystem::path& dir, const std::filesystem::path& lockFileName);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    int _fd;
};

}  // namespace precinct::platform
