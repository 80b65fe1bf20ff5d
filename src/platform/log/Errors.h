// The error kinds by which any layer reports a call it cannot serve: a bad argument, or a call that
// does not fit the object's state. Declared once here so that the simulation core, the game model and
// whatever sits above catch the same types; each layer may name them in its own namespace.
#pragma once

#include <stdexcept>
#include <string>

namespace precinct::platform {

// An argument the call cannot take (a negative amount, an empty list, a missing factory). what() is
// the message as given; the two-argument form names the parameter and reads "<paramName>: <problem>".
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message) : std::invalid_argument(message) {}
    explicit ArgumentError(const char* message) : std::invalid_argument(message) {}
    ArgumentError(std::string paramName, const std::string& problem)
        : std::invalid_argument(paramName + ": " + problem), _paramName(std::move(paramName)) {}

    // Empty when the thrower did not name the parameter.
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// The object is in a state in which the call is not allowed (a busy period that exists already, a
// system added while the world ticks).
class InvalidOperationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace precinct::platform
