// One step of a tutorial script, as a canvas template lists it. The engine runs the steps; the canvas
// carries them and the windows they name.
#pragma once

#include <string>
#include <string_view>

namespace precinct::tutorial {

// The numbers are the template's: a step's "type" is stored as one of them.
enum class TutorialStepType : int {
    Undefined = 0,
    Window = 1,       // show the named window and wait until it is closed
    WaitEvent = 2,    // wait for the named signal
    WaitSeconds = 3,  // wait timeDelay seconds of wall-clock time
    SendEvent = 4,    // fire the named signal
    ExistCall = 5,    // wait until the call with that id has appeared
};

std::string_view ToString(TutorialStepType type);

struct TutorialStepScript {
    TutorialStepType type = TutorialStepType::Undefined;
    std::string eventTriggerName;  // a signal name, or a call id for ExistCall
    float timeDelay = 0;           // seconds, for WaitSeconds
    std::string window;            // object name of a step window of the same canvas, for Window
};

}  // namespace precinct::tutorial
