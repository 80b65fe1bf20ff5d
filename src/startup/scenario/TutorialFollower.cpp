/*
 * Plays the tutorial as a player would, with at most one click for each call of Step. A call looks
 * for the first open step window under AppUi, waits one call if it differs from the last one seen,
 * then clicks its target and remembers it as answered.
 */
#include "startup/scenario/TutorialFollower.h"

#include "platform/ui/UiDriver.h"
#include "tutorial/engine/TutorialService.h"
#include "tutorial/views/TutorialCanvas.h"
#include "tutorial/views/TutorialHighlight.h"
#include "tutorial/views/TutorialStepWindow.h"

namespace precinct::startup {

std::vector<std::string> TutorialFollower::StagesLeft() const {
    std::vector<std::string> ids;
    auto service = _game.Services().TryResolve<tutorial::TutorialService>();
    if (!service) return ids;
    for (const auto& stage : service->Stages)
        if (!stage->IsCompleted()) ids.push_back(stage->Id());
    return ids;
}

bool TutorialFollower::Step() {
    const platform::Node* root = _game.World().Find("AppUi");
    tutorial::TutorialStepWindow* open = nullptr;
    if (root)
        for (const platform::Node* child : root->Children())
            if (const auto* canvas = child->GetComponent<tutorial::TutorialCanvas>())
                if ((open = canvas->OpenWindow())) break;
    // Finding no window counts as a change too, so a window seen closed and then open again is
    // pressed again.
    if (open != _seen) {
        // A window just opened: its highlight finds its element on the next frame.
        _seen = open;
        _answered = nullptr;
        return false;
    }
    if (!open || open == _answered) return false;
    platform::Node* target = open->Highlight() ? open->Highlight()->FindTarget() : open->GetNode().Find("Panel/Ok");
    if (!target || !target->ActiveInHierarchy()) return false;
    // Noted before the click, so nothing here reads the window or target after the click's
    // handlers have run.
    _answered = open;
    _pressed.push_back(target->Path());
    platform::UiDriver(_game.World(), _game.Ui(), _game.Events()).Click(*target);
    return true;
}

}  // namespace precinct::startup
