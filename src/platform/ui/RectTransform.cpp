/*
 * Turns anchors, pivot and offsets into a canvas rectangle, and maps the stored layout result to
 * and from screen pixels. Compute stores nothing, while ScreenRect and ScreenToLocal read the
 * rectangle and scale of the last layout pass, so they show an edit after the next pass.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Node.h"

namespace precinct::platform {

void RectTransform::Stretch() {
    SetNotifying(_anchorMin, Vec2{0, 0});
    SetNotifying(_anchorMax, Vec2{1, 1});
    SetNotifying(_anchoredPosition, Vec2{0, 0});
    SetNotifying(_sizeDelta, Vec2{0, 0});
}

Rect RectTransform::Compute(const Rect& parent) const {
    Vec2 aMin = parent.Min() + Scale(parent.Size(), _anchorMin);
    Vec2 aMax = parent.Min() + Scale(parent.Size(), _anchorMax);
    Vec2 size = (aMax - aMin) + _sizeDelta;
    Vec2 reference = aMin + Scale(aMax - aMin, _pivot);
    Vec2 pivotAt = reference + _anchoredPosition;
    // With the default fields and a 200 by 100 parent at the origin, pivotAt is (100, 50), size is
    // (100, 100) and min is (50, 0).
    Vec2 min = pivotAt - Scale(size, _pivot);
    return {min.X, min.Y, size.X, size.Y};
}

Rect RectTransform::ScreenRect() const {
    return {_canvasRect.X * _scale, _canvasRect.Y * _scale, _canvasRect.Width * _scale, _canvasRect.Height * _scale};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    Vec2 canvasPoint = screenPoint / _scale;
    Vec2 pivotAt = _canvasRect.Min() + Scale(_canvasRect.Size(), _pivot);
    return canvasPoint - pivotAt;
}

RectTransform& EnsureRectTransform(Node& node) {
    if (auto* rt = node.GetComponent<RectTransform>()) return *rt;
    return node.AddComponent<RectTransform>();
}

}  // namespace precinct::platform
