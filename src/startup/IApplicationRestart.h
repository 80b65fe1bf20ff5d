// What the error popup's buttons ask of the application: both rebuild its services from scratch.
#pragma once

namespace precinct::startup {

class IApplicationRestart {
public:
    virtual ~IApplicationRestart() = default;
    virtual void RequestReload() = 0;
    // Deletes every preference after keeping a backup of the save.
    virtual void RequestClearDataAndReload() = 0;
};

}  // namespace precinct::startup
