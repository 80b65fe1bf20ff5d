// The error kinds of the game model. Refusals carry the message a player-facing log shows; the
// command bus logs them and saves nothing. A broken invariant is no error kind of the model's: it is a
// PRECINCT_CHECK (platform/log/Check.h).
#pragma once

#include <stdexcept>
#include <string>

#include "framework/commands/Refusal.h"
#include "platform/log/Errors.h"

namespace precinct::model {

// An argument the operation cannot take (a negative amount, an empty price list): the kind every
// layer shares.
using ArgumentError = platform::ArgumentError;

// The operation does not fit the current state (a busy period that exists already, a timer without
// id): the kind every layer shares.
using InvalidOperationError = platform::InvalidOperationError;

// A model operation or command refused, with its message: what the player asked for does not fit the
// state (no money, an officer gone, a room at its top level). A few problems of content or saved data
// found while a command runs (an appearance without a sprite, a reward beyond the int range, a labour
// exchange whose groups cannot be filled) are refused the same way and keep this kind, which their
// log lines name.
class ModelError : public framework::Refusal {
public:
    using framework::Refusal::Refusal;
};

// Configuration the model needs is not there: a row, a price, a level, an appearance set. The content
// is at fault, not the player, so it is no refusal.
class MissingConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace precinct::model
