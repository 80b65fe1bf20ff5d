#include "tutorial/views/TutorialHighlight.h"

#include <vector>

#include "platform/scene/SceneWorld.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace precinct::tutorial {

namespace {

std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        if (!part.empty() && part != ".") parts.push_back(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return parts;
}

// The first way down the parts from node over active nodes; a shared name tries each sibling in turn.
platform::Node* Descend(platform::Node& node, const std::vector<std::string_view>& parts, std::size_t at) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (at == parts.size()) return &node;
    if (parts[at] == "..") {
        platform::Node* parent = node.Parent();
        return parent ? Descend(*parent, parts, at + 1) : nullptr;
    }
    for (platform::Node* child : node.Children())
        if (child->Name() == parts[at])
            if (platform::Node* found = Descend(*child, parts, at + 1)) return found;
    return nullptr;
}

}  // namespace

platform::Node* TutorialHighlight::FindActive(const platform::SceneWorld& world, std::string_view path) {
    const auto parts = Split(path);
    if (parts.empty()) return nullptr;
    // The loaded scenes in load order, then the persistent one, as SceneWorld::Find looks.
    std::vector<platform::Scene*> scenes = world.LoadedScenes();
    for (platform::Scene* scene : world.AllScenes())
        if (scene->IsPersistent()) scenes.push_back(scene);
    for (platform::Scene* scene : scenes)
        for (platform::Node* root : scene->Roots())
            if (root->Name() == parts[0])
                if (platform::Node* found = Descend(*root, parts, 1)) return found;
    return nullptr;
}

platform::Node* TutorialHighlight::FindTarget() const {
    if (!Attached() || _target.empty()) return nullptr;
    return FindActive(GetNode().World(), _target);
}

void TutorialHighlight::OnEnable() {
    // The marks lie over the element the player must press: they never catch the pointer.
    for (platform::Graphic* part : GetNode().GetComponentsInChildren<platform::Graphic>(true))
        part->SetRaycastTarget(false);
    // Nothing is drawn until the first frame has found the element.
    _showing = true;
    Show(false);
}

void TutorialHighlight::LateUpdate(float) {
    platform::Node* target = FindTarget();
    const auto* rect = target ? target->GetComponentInParent<platform::RectTransform>() : nullptr;
    if (!rect || rect->ScreenRect().IsEmpty()) return Show(false);
    Show(true);
    Follow(*target);
}

void TutorialHighlight::Follow(platform::Node& target) {
    auto& own = platform::EnsureRectTransform(GetNode());
    const platform::Node* parent = GetNode().Parent();
    const auto* parentRect = parent ? parent->GetComponent<platform::RectTransform>() : nullptr;
    if (!parentRect || parentRect->ScaleFactor() <= 0) return;
    const float scale = parentRect->ScaleFactor();
    const platform::Rect screen = target.GetComponentInParent<platform::RectTransform>()->ScreenRect();
    // In this canvas's units, from the parent's lower-left corner.
    const platform::Vec2 min = platform::Vec2{screen.X, screen.Y} / scale - parentRect->CanvasRect().Min();
    const platform::Vec2 size = platform::Vec2{screen.Width, screen.Height} / scale;
    own.SetAnchorMin({0, 0});
    own.SetAnchorMax({0, 0});
    own.SetPivot({0, 0});
    own.SetAnchoredPosition(min - platform::Vec2{_padding, _padding});
    own.SetSizeDelta(size + platform::Vec2{2 * _padding, 2 * _padding});

    // The arrow points down from above, unless the top of the screen leaves it no room.
    const platform::Node* above = GetNode().Find("ArrowAbove");
    const auto* arrow = above ? above->GetComponent<platform::RectTransform>() : nullptr;
    const float arrowHeight = arrow ? arrow->SizeDelta().Y : 0;
    const float top = min.Y + size.Y + _padding + arrowHeight;
    const bool roomAbove = top <= parentRect->CanvasRect().Height;
    if (platform::Node* a = GetNode().Find("ArrowAbove")) a->SetActive(roomAbove);
    if (platform::Node* b = GetNode().Find("ArrowBelow")) b->SetActive(!roomAbove);
}

void TutorialHighlight::Show(bool shown) {
    if (shown == _showing) return;
    _showing = shown;
    if (platform::Node* ring = GetNode().Find("Ring")) ring->SetActive(shown);
    if (shown) return;  // Follow picks the arrow
    for (const char* arrow : {"ArrowAbove", "ArrowBelow"})
        if (platform::Node* child = GetNode().Find(arrow)) child->SetActive(false);
}

}  // namespace precinct::tutorial
