// The error kinds by which the simulation core reports misuse. Systems let them escape;
// the world's tick catches, logs and goes on with the next system.
#pragma once

#include <stdexcept>
#include <string>

namespace precinct::ecs {

class EcsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An operation the container does not offer for this input (a second live value for a key).
class NotSupportedError : public EcsError {
public:
    using EcsError::EcsError;
};

// A lookup found nothing where a value was required.
class MissingValueError : public EcsError {
public:
    using EcsError::EcsError;
};

// The object is in a state in which the call is not allowed.
class InvalidOperationError : public EcsError {
public:
    using EcsError::EcsError;
};

// A bad argument; the message starts with the parameter's name.
class ArgumentError : public EcsError {
public:
    ArgumentError(std::string paramName, const std::string& problem)
        : EcsError(paramName + ": " + problem), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// An argument outside the range of values the call accepts.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

}  // namespace precinct::ecs
