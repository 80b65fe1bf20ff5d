/*
 * Works out the canvas scale from the screen and reference sizes, and folds the canvas groups from
 * a node up to its root into one state.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace precinct::platform {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) return _constantScale;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (_referenceResolution.X <= 0 || _referenceResolution.Y <= 0 || screen.X <= 0 || screen.Y <= 0) return 1;
    float kx = screen.X / _referenceResolution.X;
    float ky = screen.Y / _referenceResolution.Y;
    switch (_matchMode) {
        case ScreenMatchMode::Expand:
            return std::min(kx, ky);
        case ScreenMatchMode::Shrink:
            return std::max(kx, ky);
        case ScreenMatchMode::MatchWidthOrHeight: {
            float match = std::clamp(_match, 0.0f, 1.0f);
            // Blending logarithms makes doubling and halving cancel: factors 2 and 0.5 at match
            // 0.5 give 1, not 1.25.
            float logScale = std::log2(kx) + (std::log2(ky) - std::log2(kx)) * match;
            return std::exp2(logScale);
        }
    }
    return 1;
}

GroupState GroupStateOf(const Node& node) {
    GroupState state;
    for (const Node* n = &node; n; n = n->Parent()) {
        // Read only after the node's groups have all been applied, so siblings of an ignoring
        // group still count.
        bool stop = false;
        n->ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
            if (!group.Enabled()) return;
            state.Alpha *= group.Alpha();
            state.Interactable = state.Interactable && group.Interactable();
            state.BlocksRaycasts = state.BlocksRaycasts && group.BlocksRaycasts();
            stop = stop || group.IgnoreParentGroups();
        });
        if (stop) break;
    }
    return state;
}

}  // namespace precinct::platform
