/*
 * Feeds the loading bar: BeginFlow sets the step count and clears the last flow's state, then each
 * Step moves the bar on and changes its text key.
 */
#include "startup/popups/LoadingScreenViewModel.h"

namespace precinct::startup {

void LoadingScreenViewModel::DescribeBindings(platform::BindingTypeBuilder<LoadingScreenViewModel>& b) {
    UiWindowBase::DescribeBindings(b);
    b.Property("Progress", &LoadingScreenViewModel::Progress).Property("StepKey", &LoadingScreenViewModel::StepKey);
}

void LoadingScreenViewModel::BeginFlow(int expectedSteps) {
    _total = expectedSteps;
    _done = 0;
    _step.clear();
    OnPropertyChanged("StepKey");
    OnPropertyChanged("Progress");
}

void LoadingScreenViewModel::Step(const std::string& name) {
    _step = name;
    // Capped at the total: after BeginFlow(4), a fifth Step changes the text but leaves Progress
    // at 1.
    if (_done < _total) ++_done;
    OnPropertyChanged("StepKey");
    OnPropertyChanged("Progress");
}

}  // namespace precinct::startup
