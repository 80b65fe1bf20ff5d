// The start-up chain's last command: the cheat menu sets itself up. It carries nothing; the cheats
// bind its handler.
#pragma once

namespace precinct::model {

struct InitializeCheatsCommand {};

}  // namespace precinct::model
