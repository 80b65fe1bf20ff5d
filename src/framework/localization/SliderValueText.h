// Shows a slider's value in the Text of its own node.
//
// Template settings: "slider" (the path of a node with a Slider, whose value changes it follows from
// its creation to its destruction) and "roundToInt". OnValueChanged writes the value: with roundToInt
// its whole part, cut toward zero (-2.7 gives "-2"), as an integer text (held to the int range, NaN
// giving "0"); otherwise the value's ordinary text form ("0.25"). Nothing is written until the value
// first changes. A node without a Text makes OnValueChanged throw; the slider's event logs it.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Signal.h"

namespace precinct::framework {

class SliderValueText final : public platform::Component {
public:
    bool RoundToInt() const { return _roundToInt; }
    void SetRoundToInt(bool round) { _roundToInt = round; }
    // Set before the component wakes (the template sets it).
    void SetSlider(platform::Node* node) { _sliderNode = node; }

    void OnValueChanged(float value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _roundToInt = false;
    platform::NodeRef _sliderNode;
    platform::Subscription _subscription;
};

}  // namespace precinct::framework
