/*
 * Moves a UI element onto its target once per late update, going from path to node, to screen
 * point, to the parent's local coordinates. The target and the main camera are looked up afresh
 * each time and not kept, so either may be replaced between frames.
 */
#include "framework/canvas/UiFollowScript.h"

#include "framework/canvas/Camera.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/RectTransform.h"

namespace precinct::framework {

using platform::Node;
using platform::Vec2;

namespace {

// Trailing slashes are dropped first, so "a/b/" gives "b" and not an empty name; a path without a
// slash is returned whole.
std::string_view LastName(std::string_view path) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

Node* UiFollowScript::FindTarget() const {
    Node* found = GetNode().World().Find(_targetFullPath);
    // Zero and negative indexes both mean the node that the path itself finds.
    if (!found || _indexInCollection <= 0) return found;
    std::string_view name = LastName(_targetFullPath);
    auto siblings = found->Parent() ? found->Parent()->Children() : found->GetScene().Roots();
    int seen = 0;
    for (Node* sibling : siblings) {
        if (sibling->Name() != name) continue;
        // Counting starts at 0 and skips other names, so index 1 is the second sibling of that
        // name; too large an index ends in null.
        if (seen == _indexInCollection) return sibling;
        ++seen;
    }
    return nullptr;
}

std::optional<Vec2> UiFollowScript::ScreenPointOf(const Node& target) const {
    if (auto* rect = target.GetComponent<platform::RectTransform>()) {
        platform::Rect r = rect->ScreenRect();
        // A pivot of (0.5, 0.5) gives the rectangle's centre, (0, 0) its lower-left corner.
        return r.Min() + Scale(r.Size(), rect->Pivot());
    }
    Camera* camera = FindMainCamera(GetNode().World());
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(target.WorldPosition());
}

void UiFollowScript::LateUpdate(float) {
    Node* target = FindTarget();
    if (!target) return;
    auto point = ScreenPointOf(*target);
    Node* parent = GetNode().Parent();
    auto* parentRect = parent ? parent->GetComponent<platform::RectTransform>() : nullptr;
    auto* own = GetNode().GetComponent<platform::RectTransform>();
    if (!point || !parentRect || !own || !(parentRect->ScaleFactor() > 0)) return;
    own->SetAnchoredPosition(parentRect->ScreenToLocal(*point));
}

}  // namespace precinct::framework
