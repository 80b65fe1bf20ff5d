// The error kinds by which the simulation core reports misuse. Systems let them escape;
// the world's tick catches, logs and goes on with the next system.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/log/Errors.h"

namespace precinct::ecs {

// The base of the core's own kinds below.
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

// The object is in a state in which the call is not allowed: the kind every layer shares.
using InvalidOperationError = platform::InvalidOperationError;

// A bad argument; the core always names the parameter, so the message starts with its name. The kind
// every layer shares.
using ArgumentError = platform::ArgumentError;

// An argument outside the range of values the call accepts.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

}  // namespace precinct::ecs
