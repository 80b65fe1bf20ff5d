/*
 * Sets up canvas scalers and panel anchors from the current screen. CanvasSettings and
 * CanvasScalerMap can share one object and one scaler: the first finds the second by component
 * lookup and then leaves the scaler to it, so their order of running doesn't decide the weight.
 * SetCanvasBound works apart from them, turning pixel rectangles into anchor fractions.
 */
#include "framework/canvas/CanvasSettings.h"

#include <cmath>

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace precinct::framework {

using platform::Rect;
using platform::ScreenInfo;

namespace {

bool HasArea(const ScreenInfo& screen) { return screen.Width > 0 && screen.Height > 0; }

}  // namespace

void CanvasSettings::ApplyReferenceSettings() {
    auto* canvas = GetNode().GetComponent<platform::Canvas>();
    if (!canvas || canvas->GetRenderMode() == platform::RenderMode::WorldSpace) return;
    // An empty std::function throws when called, so a missing lookup is treated as having no UI
    // camera.
    UiCamera* holder = _uiCamera ? _uiCamera() : nullptr;
    bool hasCamera = holder && holder->GetCamera();
    canvas->SetRenderMode(hasCamera ? platform::RenderMode::ScreenSpaceCamera
                                    : platform::RenderMode::ScreenSpaceOverlay);
    canvas->SetPixelPerfect(false);
    // The mere presence of a map is enough, even one without pairs: scale mode, reference
    // resolution and pixels per unit then also stay as the scaler has them.
    if (GetNode().GetComponent<CanvasScalerMap>()) return;
    auto* scaler = GetNode().GetComponent<platform::CanvasScaler>();
    if (!scaler) return;
    scaler->SetScaleMode(platform::ScaleMode::ScaleWithScreenSize);
    scaler->SetMatchWidthOrHeight(_matchWidthOrHeight);
    scaler->SetReferenceResolution(ReferenceResolution);
    scaler->SetReferencePixelsPerUnit(ReferencePixelsPerUnit);
}

void CanvasScalerMap::SetMatch() {
    if (_matchs.empty()) return;
    auto* scaler = GetNode().GetComponent<platform::CanvasScaler>();
    if (!scaler || scaler->GetScreenMatchMode() != platform::ScreenMatchMode::MatchWidthOrHeight) return;
    // Comes before the screen is read, so a single pair applies even while the screen has no area.
    if (_matchs.size() == 1) {
        scaler->SetMatchWidthOrHeight(_matchs.front().Match);
        return;
    }
    auto screen = _screen.Info();
    if (!HasArea(screen)) return;
    // On a 1000 x 2000 screen the ratio is 2: a 9 x 16 pair differs by about 0.22 and a 3 x 4 pair
    // by about 0.67, so the first one's weight is used.
    float ratio = screen.Height / screen.Width;
    const Pair* best = nullptr;
    float bestDifference = 0;
    for (const auto& pair : _matchs) {
        if (!(pair.Width > 0 && pair.Height > 0)) continue;  // a pair without area has no shape to compare
        float difference = std::abs(ratio - pair.Height / pair.Width);
        if (!best || difference < bestDifference) {
            best = &pair;
            bestDifference = difference;
        }
    }
    if (best) scaler->SetMatchWidthOrHeight(best->Match);
}

void SetCanvasBound::RefreshSafeArea() {
    Rect area = _screen.Info().SafeArea;
    if (area == _lastSafeArea) return;
    ApplySafeArea(area);
}

void SetCanvasBound::ApplySafeArea(Rect area) {
    auto screen = _screen.Info();
    if (!HasArea(screen)) return;
    if (!_marginX) {
        area.X = 0;
        area.Width = screen.Width;
    }
    if (!_marginY) {
        area.Y = 0;
        area.Height = screen.Height;
    }
    auto& panel = platform::EnsureRectTransform(GetNode());
    // Anchors are fractions of the screen: on a height of 2000, an area from y 100 to 1900 gives
    // 0.05 and 0.95.
    panel.SetAnchorMin({area.X / screen.Width, area.Y / screen.Height});
    panel.SetAnchorMax({area.XMax() / screen.Width, area.YMax() / screen.Height});
    _lastSafeArea = area;
}

}  // namespace precinct::framework
