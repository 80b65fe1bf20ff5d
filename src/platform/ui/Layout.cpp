/*
 * Computes where the children of a layout group go and how much room they need. Arrange shrinks
 * the group's own rectangle by the padding and returns one rectangle per child, in child order;
 * ContentSize adds the padding to the children's extent instead. Both only return values, so the
 * caller has to apply them. The linear group works on a main and a cross axis, which lets one body
 * serve rows and columns, while the grid gives each child the same cell size.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace precinct::platform {

namespace {

float Axis(Vec2 v, int axis) { return axis == 0 ? v.X : v.Y; }

}  // namespace

void LayoutGroup::Awake() { EnsureRectTransform(GetNode()); }

Rect LayoutGroup::Inner(const Rect& own) const {
    return {own.X + _padding.Left, own.Y + _padding.Bottom, own.Width - _padding.Left - _padding.Right,
            own.Height - _padding.Top - _padding.Bottom};
}

float LayoutGroup::HorizontalFraction() const {
    switch (_alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft:
            return 0;
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter:
            return 0.5f;
        default:
            return 1;
    }
}

float LayoutGroup::VerticalFractionFromTop() const {
    switch (_alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight:
            return 0;
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight:
            return 0.5f;
        default:
            return 1;
    }
}

std::vector<Rect> LinearLayoutGroup::Arrange(const Rect& own, const std::vector<LayoutChild>& children) const {
    const int main = _vertical ? 1 : 0;
    const int cross = 1 - main;
    Rect inner = Inner(own);
    const float innerMain = Axis(inner.Size(), main);
    const float innerCross = Axis(inner.Size(), cross);
    const std::size_t n = children.size();

    std::vector<float> mainSize(n), crossSize(n);
    // n is unsigned, so n - 1 must not be reached with no children.
    float used = n > 1 ? _spacing * static_cast<float>(n - 1) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        mainSize[i] = Axis(children[i].Preferred, main);
        used += mainSize[i];
        bool controlCross = Axis(_control, cross) != 0;
        bool growCross = Axis(_expand, cross) != 0 || Axis(children[i].Flexible, cross) > 0;
        // Filling the cross axis takes both control and a reason to grow; otherwise the child
        // keeps its preferred size.
        crossSize[i] = controlCross && growCross ? innerCross : Axis(children[i].Preferred, cross);
    }
    float extra = innerMain - used;
    if (extra > 0 && Axis(_control, main) != 0) {
        float totalFlex = 0;
        std::vector<float> flex(n);
        for (std::size_t i = 0; i < n; ++i) {
            float f = Axis(children[i].Flexible, main);
            // A child with no weight of its own counts as 1 when the group expands, else as 0 and
            // keeps its size.
            flex[i] = f > 0 ? f : (Axis(_expand, main) != 0 ? 1.0f : 0.0f);
            totalFlex += flex[i];
        }
        if (totalFlex > 0) {
            // Example: 300 wide with spacing 10, children of 50 and 60 leave 180. Weights 1 and 2
            // add 60 and 120, giving 110 and 180, which with the spacing fill the 300.
            for (std::size_t i = 0; i < n; ++i) mainSize[i] += extra * flex[i] / totalFlex;
            extra = 0;
        }
    }
    // Space that no child took shifts the whole run by the alignment. Children that overflow make
    // extra negative, and the run then starts at the edge.
    float lead = std::max(0.0f, extra) * (_vertical ? VerticalFractionFromTop() : HorizontalFraction());
    // y grows upward, so a row turns the from-top fraction round: with 100 inside and a child of
    // 40, upper alignment gives an offset of 60, which puts the child's top at 100.
    float crossFraction = _vertical ? HorizontalFraction() : 1 - VerticalFractionFromTop();

    std::vector<Rect> rects(n);
    float at = lead;
    for (std::size_t i = 0; i < n; ++i) {
        float crossAt = (innerCross - crossSize[i]) * crossFraction;
        if (_vertical) {
            float top = inner.YMax() - at;
            rects[i] = {inner.X + crossAt, top - mainSize[i], crossSize[i], mainSize[i]};
        } else {
            rects[i] = {inner.X + at, inner.Y + crossAt, mainSize[i], crossSize[i]};
        }
        at += mainSize[i] + _spacing;
    }
    return rects;
}

Vec2 LinearLayoutGroup::ContentSize(const Rect&, const std::vector<LayoutChild>& children) const {
    const int main = _vertical ? 1 : 0;
    float sumMain = children.size() > 1 ? _spacing * static_cast<float>(children.size() - 1) : 0;
    float maxCross = 0;
    for (const auto& c : children) {
        sumMain += Axis(c.Preferred, main);
        maxCross = std::max(maxCross, Axis(c.Preferred, 1 - main));
    }
    Padding p = GetPadding();
    Vec2 size = _vertical ? Vec2{maxCross, sumMain} : Vec2{sumMain, maxCross};
    return {size.X + p.Left + p.Right, size.Y + p.Top + p.Bottom};
}

int GridLayoutGroup::Columns(const Rect& own, std::size_t count) const {
    int n = static_cast<int>(count);
    int fixed = std::max(1, _constraintCount);
    switch (_constraint) {
        case GridConstraint::FixedColumnCount:
            return fixed;
        case GridConstraint::FixedRowCount:
            // Rounds up, so the rows never exceed the fixed count: 7 children in 3 rows need 3
            // columns.
            return std::max(1, (n + fixed - 1) / fixed);
        case GridConstraint::Flexible: {
            float width = Inner(own).Width;
            float step = _cellSize.X + _spacing.X;
            if (step <= 0) return std::max(1, n);
            // The last column needs no spacing after it, so one spacing is added to the width: 320
            // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small term keeps rounding
            // error from losing a column that just fits.
            return std::max(1, static_cast<int>(std::floor((width + _spacing.X) / step + 0.001f)));
        }
    }
    return 1;
}

std::vector<Rect> GridLayoutGroup::Arrange(const Rect& own, const std::vector<LayoutChild>& children) const {
    std::vector<Rect> rects;
    if (children.empty()) return rects;
    Rect inner = Inner(own);
    int columns = Columns(own, children.size());
    int count = static_cast<int>(children.size());
    // The block is aligned by the columns in use: 2 children under a limit of 3 columns are
    // centred as 2.
    int usedColumns = std::min(columns, count);
    int rows = (count + columns - 1) / columns;
    float blockWidth = static_cast<float>(usedColumns) * _cellSize.X + static_cast<float>(usedColumns - 1) * _spacing.X;
    float blockHeight = static_cast<float>(rows) * _cellSize.Y + static_cast<float>(rows - 1) * _spacing.Y;
    float left = inner.X + (inner.Width - blockWidth) * HorizontalFraction();
    float top = inner.YMax() - (inner.Height - blockHeight) * VerticalFractionFromTop();
    for (int i = 0; i < count; ++i) {
        int column = i % columns, row = i / columns;
        float x = left + static_cast<float>(column) * (_cellSize.X + _spacing.X);
        float y = top - static_cast<float>(row) * (_cellSize.Y + _spacing.Y) - _cellSize.Y;
        rects.push_back({x, y, _cellSize.X, _cellSize.Y});
    }
    return rects;
}

Vec2 GridLayoutGroup::ContentSize(const Rect& own, const std::vector<LayoutChild>& children) const {
    Padding p = GetPadding();
    int count = static_cast<int>(children.size());
    // Without this return, columns would be 0 below and the row count would divide by zero.
    if (count == 0) return {p.Left + p.Right, p.Top + p.Bottom};
    int columns = std::min(Columns(own, children.size()), count);
    int rows = (count + columns - 1) / columns;
    return {static_cast<float>(columns) * _cellSize.X + static_cast<float>(columns - 1) * _spacing.X + p.Left + p.Right,
            static_cast<float>(rows) * _cellSize.Y + static_cast<float>(rows - 1) * _spacing.Y + p.Top + p.Bottom};
}

}  // namespace precinct::platform
