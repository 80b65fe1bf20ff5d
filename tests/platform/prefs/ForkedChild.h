// A child process for tests that need a second owner of a data directory or a real crash:
// the child runs a function and reports to the parent through a pipe of 64-bit numbers.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace precinct::testing {

class ForkedChild {
public:
    // Forks; the child runs body(write end of the pipe) and exits with its result (3 when it
    // throws, after writing the error to stderr). The parent must have no other thread, or the
    // child could inherit a lock held by one.
    explicit ForkedChild(const std::function<int(int reportFd)>& body);
    // Kills the child when it still runs.
    ~ForkedChild();
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    // The next number the child sent; none at end of file or after timeoutMs (a guard against a
    // hung child, not a measurement).
    std::optional<std::uint64_t> Read(int timeoutMs);
    // SIGKILL, then reaps the child; returns the wait status.
    int Kill();
    // Reaps the child; returns the wait status.
    int Wait();

    // Writes one number to the parent (from the child).
    static bool Report(int reportFd, std::uint64_t value);

private:
    pid_t _pid = -1;
    int _readFd = -1;
};

}  // namespace precinct::testing
