// The error kinds of the game model. Refusals carry the message a player-facing log shows; the
// command bus logs them and saves nothing.
#pragma once

#include <stdexcept>
#include <string>

namespace precinct::model {

// An argument the operation cannot take (a negative amount, an empty price list).
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The operation does not fit the current state (a busy period that exists already, a timer without id).
class InvalidOperationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A refusal or failure of a model operation or command, with its message.
class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Configuration the model needs is not there: a row, a price, a level, an appearance set.
class MissingConfigError : public ModelError {
public:
    using ModelError::ModelError;
};

}  // namespace precinct::model
