// The rectangle of a UI node, laid out against its parent's rectangle.
//
// Layout space is the canvas: units of the canvas, origin at the canvas's bottom-left corner, y up.
// Anchors are fractions of the parent's rectangle (0,0 bottom-left, 1,1 top-right); the pivot is a
// fraction of the node's own rectangle; the anchored position moves the pivot away from the anchor
// reference point; the size delta is added to the distance between the anchors.
#pragma once

#include <optional>

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"

namespace precinct::platform {

class RectTransform final : public Component {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 v) { SetNotifying(_anchorMin, v); }
    void SetAnchorMax(Vec2 v) { SetNotifying(_anchorMax, v); }
    void SetPivot(Vec2 v) { SetNotifying(_pivot, v); }
    void SetAnchoredPosition(Vec2 v) { SetNotifying(_anchoredPosition, v); }
    void SetSizeDelta(Vec2 v) { SetNotifying(_sizeDelta, v); }
    // Anchors at the parent's corners with no offsets: the node covers its parent.
    void Stretch();

    // The rectangle for a parent rectangle (both in canvas units).
    Rect Compute(const Rect& parent) const;

    // The results of the last layout pass (see UiSystem::Layout).
    Rect CanvasRect() const { return _canvasRect; }
    float ScaleFactor() const { return _scale; }
    // In screen pixels, y up.
    Rect ScreenRect() const;
    // A screen point as canvas units relative to this node's pivot.
    Vec2 ScreenToLocal(Vec2 screenPoint) const;

private:
    friend class UiSystem;
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition;
    Vec2 _sizeDelta{100, 100};
    Rect _canvasRect;
    float _scale = 1;
    // What the last layout pass laid this node out against: an unchanged subtree (Node::SubtreeChanged)
    // against the same inputs keeps its results.
    bool _laidOut = false;
    Rect _laidOutParent;
    float _laidOutScale = 0;
    std::optional<Rect> _laidOutAssigned;
};

// The RectTransform of a UI node, added when it has none (widgets call this when they wake).
RectTransform& EnsureRectTransform(Node& node);

}  // namespace precinct::platform
