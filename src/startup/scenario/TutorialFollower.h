// A player who does only what the tutorial's step windows ask: once per opening of a step window, it
// presses the element the window highlights (or the window's own button) through the real raycast.
#pragma once

#include <string>
#include <vector>

#include "startup/Game.h"

namespace precinct::tutorial {
class TutorialStepWindow;
}

namespace precinct::startup {

class TutorialFollower {
public:
    explicit TutorialFollower(Game& game) : _game(game) {}

    // The ids of the stages not completed yet, in their order.
    std::vector<std::string> StagesLeft() const;
    // Looks at the open step windows and presses what the first of them asks, when it has not been
    // pressed for this opening and the element is on screen. True when something was pressed.
    bool Step();
    // What was pressed so far, by node path.
    const std::vector<std::string>& Pressed() const { return _pressed; }

private:
    Game& _game;
    const tutorial::TutorialStepWindow* _seen = nullptr;      // the open window of the last look
    const tutorial::TutorialStepWindow* _answered = nullptr;  // the window pressed for, while it stays open
    std::vector<std::string> _pressed;
};

}  // namespace precinct::startup
