// The root of a tutorial canvas template: the script's steps and the step windows they show.
//
//   {"name": "TutorialFirstPatrol",
//    "components": [{"type": "RectTransform", ...},
//                   {"type": "TutorialCanvas", "Steps": [{"type": "Window", "window": "Welcome"},
//                                                        {"type": "ExistCall", "eventTriggerName": "call_cat_tree"},
//                                                        {"type": "WaitSeconds", "timeDelay": 1.5}]}],
//    "children": [{"name": "Welcome", "active": false, "components": [{"type": "TutorialStepWindow", ...}]}]}
//
// A step's "type" is a TutorialStepType by name or by number; the other members are optional.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/ViewModel.h"
#include "platform/binding/BindingType.h"
#include "platform/scene/JsonFwd.h"
#include "platform/scene/Node.h"
#include "platform/tasks/Task.h"
#include "tutorial/ITutorialCanvas.h"

namespace precinct::tutorial {

class TutorialStepWindow;

class TutorialCanvas final : public framework::SceneViewModel, public ITutorialCanvas {
public:
    static void DescribeBindings(platform::BindingTypeBuilder<TutorialCanvas>&) {}

    const std::vector<TutorialStepScript>& Steps() const override { return _steps; }
    void SetSteps(std::vector<TutorialStepScript> steps) { _steps = std::move(steps); }

    // Completes when the window is no longer active in the scene: checked at once and then every frame.
    platform::Task<void> ShowWindow(std::string id) override;

    // Every step window below the canvas, in tree order, found when the canvas woke.
    const std::vector<platform::ComponentRef<TutorialStepWindow>>& Windows() const { return _windows; }
    // The first open window, or null: what a scripted player reads to find the element to press.
    TutorialStepWindow* OpenWindow() const;

protected:
    void Awake() override;
    void Update(float delta) override;
    void OnDestroy() override;

private:
    struct Pending {
        platform::NodeRef Window;
        std::shared_ptr<platform::TaskCompletionSource<void>> Done;
    };
    void CompleteClosed();

    std::vector<TutorialStepScript> _steps;
    std::vector<platform::ComponentRef<TutorialStepWindow>> _windows;
    std::vector<Pending> _pending;
};

}  // namespace precinct::tutorial

namespace precinct::platform {

template <>
struct JsonCodec<tutorial::TutorialStepScript> {
    static tutorial::TutorialStepScript Read(const Json& j);
    static Json Write(const tutorial::TutorialStepScript& step);
};

}  // namespace precinct::platform
