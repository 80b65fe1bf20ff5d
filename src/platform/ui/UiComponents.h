// Registers the UI components with the component registry, under the names templates use:
// RectTransform, Canvas, CanvasScaler, CanvasGroup, Image, Text, LineGraphic, Mask, Button, Toggle,
// Slider, Dropdown, InputField, ScrollRect, LayoutElement, HorizontalLayoutGroup, VerticalLayoutGroup,
// GridLayoutGroup, ContentSizeFitter. Property names are in camelCase ("sizeDelta", "onClick").
// Values that widgets also raise events for ("isOn", "value", "text") are set quietly from templates.
#pragma once

#include "platform/scene/ComponentRegistry.h"

namespace precinct::platform {

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace precinct::platform
