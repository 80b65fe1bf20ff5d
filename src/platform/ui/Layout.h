// Automatic layout: groups that place their children in a row, a column or a grid; per-child layout
// hints; and a fitter that sizes a node to its content. UiSystem runs them during its layout pass.
#pragma once

#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"

namespace precinct::platform {

struct Padding {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;
    bool operator==(const Padding&) const = default;
};

// Hints for the group this node's parent has. Negative sizes mean "not set".
class LayoutElement final : public Component {
public:
    bool IgnoreLayout() const { return _ignore; }
    void SetIgnoreLayout(bool v) { SetNotifying(_ignore, v); }
    float PreferredWidth() const { return _preferred.X; }
    float PreferredHeight() const { return _preferred.Y; }
    void SetPreferredWidth(float v) { SetNotifying(_preferred.X, v); }
    void SetPreferredHeight(float v) { SetNotifying(_preferred.Y, v); }
    // Share of the space left over (for groups that control child sizes).
    float FlexibleWidth() const { return _flexible.X; }
    float FlexibleHeight() const { return _flexible.Y; }
    void SetFlexibleWidth(float v) { SetNotifying(_flexible.X, v); }
    void SetFlexibleHeight(float v) { SetNotifying(_flexible.Y, v); }

private:
    bool _ignore = false;
    Vec2 _preferred{-1, -1};
    Vec2 _flexible{-1, -1};
};

// One child as a group sees it.
struct LayoutChild {
    Vec2 Preferred;
    Vec2 Flexible;  // 0 when not set
};

class LayoutGroup : public Component {
public:
    Padding GetPadding() const { return _padding; }
    void SetPadding(Padding p) { SetNotifying(_padding, p); }
    // Where the children sit when they do not fill the group (the same nine positions as text).
    TextAlignment ChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAlignment a) { SetNotifying(_alignment, a); }

    // The children's rectangles inside own (canvas units, y up).
    virtual std::vector<Rect> Arrange(const Rect& own, const std::vector<LayoutChild>& children) const = 0;
    // The size the children need, padding included; own gives the space offered.
    virtual Vec2 ContentSize(const Rect& own, const std::vector<LayoutChild>& children) const = 0;

protected:
    void Awake() override;
    Rect Inner(const Rect& own) const;
    // 0 left, 0.5 centre, 1 right.
    float HorizontalFraction() const;
    // 0 top, 0.5 middle, 1 bottom.
    float VerticalFractionFromTop() const;

private:
    Padding _padding;
    TextAlignment _alignment = TextAlignment::UpperLeft;
};

// Children one after another, left to right (horizontal) or top to bottom (vertical).
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float s) { SetNotifying(_spacing, s); }
    // Whether the group sets the children's sizes on each axis (else they keep their own).
    bool ControlChildWidth() const { return _control.X != 0; }
    bool ControlChildHeight() const { return _control.Y != 0; }
    void SetControlChildWidth(bool v) { SetNotifying(_control.X, v ? 1.0f : 0.0f); }
    void SetControlChildHeight(bool v) { SetNotifying(_control.Y, v ? 1.0f : 0.0f); }
    // Whether controlled children grow to fill the group on each axis.
    bool ForceExpandWidth() const { return _expand.X != 0; }
    bool ForceExpandHeight() const { return _expand.Y != 0; }
    void SetForceExpandWidth(bool v) { SetNotifying(_expand.X, v ? 1.0f : 0.0f); }
    void SetForceExpandHeight(bool v) { SetNotifying(_expand.Y, v ? 1.0f : 0.0f); }

    std::vector<Rect> Arrange(const Rect& own, const std::vector<LayoutChild>& children) const override;
    Vec2 ContentSize(const Rect& own, const std::vector<LayoutChild>& children) const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
    float _spacing = 0;
    Vec2 _control;
    Vec2 _expand;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, row by row from the top-left corner.
class GridLayoutGroup final : public LayoutGroup {
public:
    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 v) { SetNotifying(_cellSize, v); }
    Vec2 Spacing() const { return _spacing; }
    void SetSpacing(Vec2 v) { SetNotifying(_spacing, v); }
    GridConstraint Constraint() const { return _constraint; }
    void SetConstraint(GridConstraint c) { SetNotifying(_constraint, c); }
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int c) { SetNotifying(_constraintCount, c); }

    std::vector<Rect> Arrange(const Rect& own, const std::vector<LayoutChild>& children) const override;
    Vec2 ContentSize(const Rect& own, const std::vector<LayoutChild>& children) const override;

private:
    int Columns(const Rect& own, std::size_t count) const;

    Vec2 _cellSize{100, 100};
    Vec2 _spacing;
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 2;
};

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its node to the preferred size of its content (the node's layout group) on the chosen axes,
// keeping the pivot where the anchors put it.
class ContentSizeFitter final : public Component {
public:
    FitMode HorizontalFit() const { return _horizontal; }
    FitMode VerticalFit() const { return _vertical; }
    void SetHorizontalFit(FitMode m) { SetNotifying(_horizontal, m); }
    void SetVerticalFit(FitMode m) { SetNotifying(_vertical, m); }

private:
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace precinct::platform
