// The injected error logger of game code that reports caught failures. It sits in the platform so
// that the simulation core can report without depending on the framework.
#pragma once

#include <exception>

namespace precinct::platform {

class ISimpleLogger {
public:
    virtual ~ISimpleLogger() = default;
    virtual void Error(const std::exception& ex) = 0;
};

}  // namespace precinct::platform
