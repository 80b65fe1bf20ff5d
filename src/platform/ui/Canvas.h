// Canvases (roots of drawn UI, with a sort order), their scalers, and canvas groups.
#pragma once

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"

namespace precinct::platform {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// A root of UI: the node's subtree is laid out over the screen and drawn in sort order (lower first).
// A canvas below another one is part of it, unless it overrides sorting: then it is drawn (and hit)
// at its own sort order, and masks above it do not clip it (dropdown lists and popups rely on that).
// World-space canvases are neither drawn nor hit by the screen UI.
class Canvas final : public Component {
public:
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { SetNotifying(_renderMode, mode); }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { SetNotifying(_sortingOrder, order); }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { SetNotifying(_overrideSorting, value); }
    bool PixelPerfect() const { return _pixelPerfect; }
    void SetPixelPerfect(bool value) { _pixelPerfect = value; }

    // Canvas units to screen pixels, from the last layout pass.
    float ScaleFactor() const { return _scaleFactor; }

private:
    friend class UiSystem;
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    bool _pixelPerfect = false;
    float _scaleFactor = 1;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// How a root canvas scales with the screen.
class CanvasScaler final : public Component {
public:
    ScaleMode GetScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleMode mode) { SetNotifying(_scaleMode, mode); }
    Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 v) { SetNotifying(_referenceResolution, v); }
    ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { SetNotifying(_matchMode, mode); }
    // 0 follows the width, 1 the height, between them a blend (in log scale).
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float v) { SetNotifying(_match, v); }
    float ReferencePixelsPerUnit() const { return _pixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { SetNotifying(_pixelsPerUnit, v); }
    // The fixed factor of ConstantPixelSize.
    float ConstantScaleFactor() const { return _constantScale; }
    void SetConstantScaleFactor(float v) { SetNotifying(_constantScale, v); }

    // Canvas units to screen pixels for a screen of this size.
    float ScaleFor(Vec2 screenSize) const;

private:
    ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    Vec2 _referenceResolution{800, 600};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0;
    float _pixelsPerUnit = 100;
    float _constantScale = 1;
};

// Opacity and input for a whole subtree: alpha multiplies down the tree; a group that is not
// interactable makes the widgets below it ignore input; one that does not block raycasts lets the
// pointer pass through everything below it. ignoreParentGroups stops the groups above from applying.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

// The combined effect of the canvas groups on a node and its ancestors.
struct GroupState {
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};
GroupState GroupStateOf(const Node& node);

}  // namespace precinct::platform
