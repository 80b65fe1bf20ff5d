// How far one run of the application got: the final save at exit is only written once the player's
// data is real.
#pragma once

namespace precinct::startup {

struct SessionState {
    bool PlayerReady = false;  // the save was loaded or a new player was created
    bool StartupFinished = false;
};

}  // namespace precinct::startup
