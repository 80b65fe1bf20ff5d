/*
 * Subscribes to a slider on waking and writes each new value into the node's own Text, as a whole
 * number or in general form, until destruction releases the subscription.
 */
#include "framework/localization/SliderValueText.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "framework/text/CompositeFormat.h"
#include "platform/log/Errors.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Widgets.h"

namespace precinct::framework {

namespace {

std::int32_t WholePart(float value) {
    // NaN passes both range comparisons below as false and would reach the integer cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    // A double holds both int32 limits exactly, which a float does not; 3e9 is thus held to
    // 2147483647.
    const double whole = std::trunc(static_cast<double>(value));
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole < low ? low : whole > high ? high : whole);
}

}  // namespace

void SliderValueText::Awake() {
    platform::Node* node = _sliderNode.Get();
    // Without a slider node the component stays unsubscribed and writes nothing by itself.
    if (!node) return;
    auto* slider = node->GetComponent<platform::Slider>();
    if (!slider)
        throw platform::InvalidOperationError("SliderValueText: '" + node->Path() + "' has no Slider to follow");
    // The listener captures this, so the subscription must not outlive the component.
    _subscription = slider->OnValueChanged.AddListener([this](float value) { OnValueChanged(value); });
}

void SliderValueText::OnDestroy() { _subscription.Release(); }

void SliderValueText::OnValueChanged(float value) {
    auto* text = GetNode().GetComponent<platform::Text>();
    if (!text)
        throw platform::InvalidOperationError("SliderValueText needs a Text component on its node; '" +
                                              GetNode().Path() + "' has none");
    text->SetText(_roundToInt ? std::to_string(WholePart(value)) : FormatArg(value).Format(""));
}

}  // namespace precinct::framework
