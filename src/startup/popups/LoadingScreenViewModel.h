// The loading window: shown by each loading flow, with a bar over the flow's steps and a localised
// line for the last step.
#pragma once

#include <string>

#include "framework/ui/UiWindowBase.h"
#include "platform/binding/BindingSetup.h"

namespace precinct::startup {

class LoadingScreenViewModel final : public framework::UiWindowBase {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<LoadingScreenViewModel>& b);

    // The bar over the chain's steps: the number of steps reported of the expected total, 0..1.
    float Progress() const { return _total > 0 ? static_cast<float>(_done) / static_cast<float>(_total) : 0.0f; }
    // The last step reported, as the flows name it.
    const std::string& StepName() const { return _step; }
    // What the player reads for it: the key of the step's localised line ("LoadingStep_" + name).
    std::string StepKey() const { return _step.empty() ? std::string() : "LoadingStep_" + _step; }
    void BeginFlow(int expectedSteps);
    void Step(const std::string& name);

private:
    int _total = 0;
    int _done = 0;
    std::string _step;
};

}  // namespace precinct::startup
