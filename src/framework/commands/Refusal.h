// A refusal a player can cause: the request does not fit the game's state (not enough money, an
// officer busy, a room already bought). Its message is the reason as the player-facing log shows it.
// A handler throws it before it changes anything; the command bus reports it as a refusal rather
// than a failure. Subsystems derive their own refusal kinds from it; broken invariants are
// platform::InvariantError (platform/log/Check.h) instead.
#pragma once

#include <stdexcept>

namespace precinct::framework {

class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace precinct::framework
