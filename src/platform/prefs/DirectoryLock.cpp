#include "platform/prefs/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/prefs/Preferences.h"

namespace precinct::platform {

DirectoryLock::DirectoryLock(const std::filesystem::path& dir, const std::filesystem::path& lockFileName) {
    const std::string file = (dir / lockFileName).string();
    // O_CLOEXEC: a program the game starts must not inherit (and so keep) the lock.
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) throw PreferencesError("cannot open the lock file " + file + ": " + std::strerror(errno));
    // Locks of flock belong to the open file, so a second open in this process is refused too.
    int rc;
    while ((rc = ::flock(_fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const int error = errno;
        ::close(_fd);
        if (error == EWOULDBLOCK) throw PreferencesError("another precinct is using " + dir.string());
        throw PreferencesError("cannot lock " + file + ": " + std::strerror(error));
    }
}

DirectoryLock::~DirectoryLock() { ::close(_fd); }

}  // namespace precinct::platform
