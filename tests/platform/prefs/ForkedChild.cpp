/*
 * Runs a function in a forked process and carries its 64-bit reports back over a one-way pipe. The
 * parent keeps only the read end and the child writes to the other, so Read sees end of file once
 * the child is gone. The process id doubles as the state: it is positive until Wait has reaped the
 * child, and Kill and the destructor depend on that.
 */
#include "ForkedChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace precinct::testing {

namespace {
std::size_t ThreadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}
}  // namespace

ForkedChild::ForkedChild(const std::function<int(int reportFd)>& body) {
    // A joined thread can linger in /proc for a moment after pthread_join returns.
    for (int attempt = 0; ThreadCount() != 1; ++attempt) {
        // Gives up after 1000 sleeps of a millisecond, about one second.
        if (attempt == 1000) throw std::logic_error("ForkedChild: the parent runs more than one thread");
        ::usleep(1000);
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("ForkedChild: pipe failed");
    _pid = ::fork();
    if (_pid < 0) throw std::runtime_error("ForkedChild: fork failed");
    if (_pid == 0) {
        ::close(fds[0]);
        int result = 3;
        try {
            result = body(fds[1]);
        } catch (const std::exception& error) {
            const std::string line = std::string("ForkedChild: ") + error.what() + "\n";
            [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
        } catch (...) {
        }
        ::_exit(result);
    }
    ::close(fds[1]);
    // The parent's copy of the write end is closed by now; if it stayed open, Read would never see
    // end of file.
    _readFd = fds[0];
}

ForkedChild::~ForkedChild() {
    if (_pid > 0) Kill();
    ::close(_readFd);
}

std::optional<std::uint64_t> ForkedChild::Read(int timeoutMs) {
    std::uint64_t value = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    std::size_t have = 0;
    while (have < sizeof value) {
        pollfd poll{_readFd, POLLIN, 0};
        // The timeout applies to each wait, so it starts again after a partial read or an
        // interrupting signal.
        const int ready = ::poll(&poll, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        // A read may return fewer than eight bytes, so the next one continues where this one
        // stopped.
        const ssize_t n = ::read(_readFd, bytes + have, sizeof value - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        have += static_cast<std::size_t>(n);
    }
    return value;
}

int ForkedChild::Kill() {
    if (_pid <= 0) return -1;
    ::kill(_pid, SIGKILL);
    return Wait();
}

int ForkedChild::Wait() {
    if (_pid <= 0) return -1;
    int status = 0;
    while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Marks the child as reaped, so later calls return -1 instead of signalling an id the system
    // may have reused.
    _pid = -1;
    return status;
}

bool ForkedChild::Report(int reportFd, std::uint64_t value) {
    return ::write(reportFd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

}  // namespace precinct::testing
