// The injected error logger of game code that reports caught failures.
#pragma once

#include <exception>

namespace precinct::framework {

class ISimpleLogger {
public:
    virtual ~ISimpleLogger() = default;
    virtual void Error(const std::exception& ex) = 0;
};

}  // namespace precinct::framework
