// What the error popup's buttons ask of the application: both rebuild its services from scratch.
#pragma once

#include <string>

namespace precinct::startup {

class IApplicationRestart {
public:
    virtual ~IApplicationRestart() = default;
    virtual void RequestReload() = 0;
    // Deletes every preference after keeping copies of the save (ClearDataFlow).
    virtual void RequestClearDataAndReload() = 0;
    // Notes a failure the error popup shows; true when the same failure came back after a restart,
    // so restarting again would only loop.
    virtual bool NoteFailure(const std::string& text) = 0;
};

}  // namespace precinct::startup
