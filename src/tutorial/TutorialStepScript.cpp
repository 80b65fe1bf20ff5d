#include "tutorial/TutorialStepScript.h"

namespace precinct::tutorial {

std::string_view ToString(TutorialStepType type) {
    switch (type) {
        case TutorialStepType::Undefined:
            return "Undefined";
        case TutorialStepType::Window:
            return "Window";
        case TutorialStepType::WaitEvent:
            return "WaitEvent";
        case TutorialStepType::WaitSeconds:
            return "WaitSeconds";
        case TutorialStepType::SendEvent:
            return "SendEvent";
        case TutorialStepType::ExistCall:
            return "ExistCall";
    }
    return "Unknown";
}

}  // namespace precinct::tutorial
