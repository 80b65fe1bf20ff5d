// Components that set up UI canvases the same way everywhere: the canvas's render mode and scaler, the
// scaler's width-or-height weight picked by the screen's shape, and a panel fitted into the safe area.
// Each acts once (the map and the panel when created, the settings when started); a screen that
// changes shape later is not followed unless code calls them again. A screen without area is skipped:
// nothing is computed from it.
#pragma once

#include <functional>
#include <vector>

#include "framework/canvas/Camera.h"
#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/ui/Screen.h"

namespace precinct::framework {

// The UI camera of the moment (null when there is none).
using UiCameraLookup = std::function<UiCamera*()>;

// On a canvas object: when started, a screen-space canvas renders through the UI camera when one with
// a camera exists (else as an overlay), without pixel snapping; unless a CanvasScalerMap on the same
// object chose the scaler's weight, the scaler scales with the screen from 1080 x 1920 at 100 pixels
// per unit with the weight MatchWidthOrHeight.
class CanvasSettings final : public platform::Component {
public:
    static constexpr platform::Vec2 ReferenceResolution{1080, 1920};
    static constexpr float ReferencePixelsPerUnit = 100;

    explicit CanvasSettings(UiCameraLookup uiCamera) : _uiCamera(std::move(uiCamera)) {}

    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }

    void ApplyReferenceSettings();

protected:
    void Start() override { ApplyReferenceSettings(); }

private:
    UiCameraLookup _uiCamera;
    float _matchWidthOrHeight = 0;
};

// On a canvas object: the scaler's width-or-height weight for the screen's shape, from a list of
// reference shapes. One pair applies whatever the shape; otherwise the pair whose height / width is
// nearest to the screen's wins (the first of equally near ones).
class CanvasScalerMap final : public platform::Component {
public:
    struct Pair {
        float Width = 0;
        float Height = 0;
        float Match = 0;
        bool operator==(const Pair&) const = default;
    };

    explicit CanvasScalerMap(const platform::IScreen& screen) : _screen(screen) {}

    const std::vector<Pair>& Matchs() const { return _matchs; }
    void SetMatchs(std::vector<Pair> matchs) { _matchs = std::move(matchs); }

    // Sets the weight of the scaler on the same object; does nothing without pairs, without a scaler
    // matching width or height, or on a screen without area.
    void SetMatch();

protected:
    void Awake() override { SetMatch(); }

private:
    const platform::IScreen& _screen;
    std::vector<Pair> _matchs;
};

// On a panel: anchors the panel's rectangle to the screen's safe area (only its offsets stay as they
// were). Without MarginX the panel spans the screen's width, without MarginY its height.
class SetCanvasBound final : public platform::Component {
public:
    explicit SetCanvasBound(const platform::IScreen& screen) : _screen(screen) {}

    bool MarginX() const { return _marginX; }
    void SetMarginX(bool v) { _marginX = v; }
    bool MarginY() const { return _marginY; }
    void SetMarginY(bool v) { _marginY = v; }
    // The rectangle last applied, in screen pixels (zero until the first fit).
    platform::Rect LastSafeArea() const { return _lastSafeArea; }

    // Fits the panel to the screen's current safe area, unless that area was the last one applied.
    void RefreshSafeArea();
    void ApplySafeArea(platform::Rect area);

protected:
    void Awake() override { RefreshSafeArea(); }

private:
    const platform::IScreen& _screen;
    bool _marginX = true;
    bool _marginY = true;
    platform::Rect _lastSafeArea;
};

}  // namespace precinct::framework
