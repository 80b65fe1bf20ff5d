/*
 * Runs one opening of the window between OnEnable and OnDisable: enabling may take the day's hold,
 * start the timer and subscribe to the bus, and disabling undoes whichever of these was done. The
 * button, the timer and the signal all end in Close, which only deactivates the node, so the
 * clean-up relies on OnDisable following.
 */
#include "tutorial/views/TutorialStepWindow.h"

#include "model/signals/GenericSignal.h"
#include "platform/scene/Node.h"
#include "tutorial/views/TutorialHighlight.h"

namespace precinct::tutorial {

void TutorialStepWindow::DescribeBindings(platform::BindingTypeBuilder<TutorialStepWindow>& b) {
    b.Method("Close", [](TutorialStepWindow& window) { window.Close(); });
}

void TutorialStepWindow::Close() {
    if (Attached()) GetNode().SetActive(false);
}

bool TutorialStepWindow::IsOpen() const { return Attached() && !Destroyed() && GetNode().ActiveInHierarchy(); }

TutorialHighlight* TutorialStepWindow::Highlight() const {
    auto found = GetNode().GetComponentsInChildren<TutorialHighlight>(true);
    return found.empty() ? nullptr : found.front();
}

void TutorialStepWindow::OnEnable() {
    if (_pauseSimulation && _dayPause) {
        auto day = _dayPause();
        if (day) day->Hold();
        // Stored even when null: lock() then yields nothing and OnDisable has no hold to release.
        _heldDay = day;
    }
    _elapsed = 0;
    _timing = _autoCloseOnTime > 0;
    if (!_closeSignal.empty())
        _listening = _signals.Subscribe<model::GenericSignal>(
            [this](const model::GenericSignal& signal) { OnSignal(signal.Name()); });
}

void TutorialStepWindow::Update(float delta) {
    if (!_timing) return;
    _elapsed += delta;
    // With a limit of 2 and frames of 0.75, the sum goes 0.75, 1.5, 2.25 and the third frame
    // closes the window.
    if (_elapsed < _autoCloseOnTime) return;
    _timing = false;
    Log().Info("[Tutor] window " + GetNode().Name() + " close on timer");
    Close();
}

void TutorialStepWindow::OnSignal(const std::string& name) {
    if (name.empty() || name != _closeSignal || !IsOpen()) return;
    Log().Info("[Tutor] window " + GetNode().Name() + " close by signal " + name);
    Close();
}

void TutorialStepWindow::OnDisable() {
    // Only the hold this opening took is let go: the day stays paused for every other reason.
    if (auto day = _heldDay.lock()) day->Release();
    _heldDay.reset();
    _timing = false;
    _listening.Unsubscribe();
}

}  // namespace precinct::tutorial
