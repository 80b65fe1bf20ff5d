// A checked assertion for broken invariants: what no input, file or player can cause, only a bug.
//
//     PRECINCT_CHECK(room != nullptr, "the handler checked that the room is owned");
//
// A false condition throws InvariantError "<file>:<line>: <message>"; the message is built only then.
// It is on in every build (NDEBUG does not switch it off): the game relies on systems, queues and the
// command bus catching and logging a failure instead of the process aborting.
#pragma once

#include <stdexcept>
#include <string>

namespace precinct::platform {

// A broken invariant: a bug, never a refusal or bad data.
class InvariantError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Throws the InvariantError of a failed PRECINCT_CHECK; file is shortened to the source tree's path.
[[noreturn]] void FailInvariant(const char* file, int line, const std::string& message);

}  // namespace precinct::platform

#define PRECINCT_CHECK(condition, message)                                                    \
    do {                                                                                      \
        if (!(condition)) ::precinct::platform::FailInvariant(__FILE__, __LINE__, (message)); \
    } while (false)
