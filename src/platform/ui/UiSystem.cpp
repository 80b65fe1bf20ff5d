#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace precinct::platform {

UiSystem::UiSystem(SceneWorld& world, const IScreen& screen, IRenderBackend& backend)
    : _world(world), _screenSource(screen), _backend(backend), _screen(screen.Info()) {}

namespace {

template <class T>
T* Enabled(const Node& node) {
    for (auto* c : node.GetComponents<T>())
        if (c->Enabled()) return c;
    return nullptr;
}

void FindCanvases(Node& node, bool underCanvas, std::vector<std::pair<Canvas*, Node*>>& roots,
                  std::vector<std::pair<Canvas*, Node*>>& nested) {
    Canvas* canvas = Enabled<Canvas>(node);
    if (canvas && !underCanvas) roots.emplace_back(canvas, &node);
    if (canvas && underCanvas && canvas->OverrideSorting()) nested.emplace_back(canvas, &node);
    for (Node* child : node.Children()) FindCanvases(*child, underCanvas || canvas, roots, nested);
}

// The rectangle with a new size on the fitted axes, keeping the pivot in place.
Rect Resize(const Rect& r, Vec2 pivot, std::optional<float> width, std::optional<float> height) {
    Rect out = r;
    if (width) {
        float at = r.X + r.Width * pivot.X;
        out.Width = *width;
        out.X = at - *width * pivot.X;
    }
    if (height) {
        float at = r.Y + r.Height * pivot.Y;
        out.Height = *height;
        out.Y = at - *height * pivot.Y;
    }
    return out;
}

Vec2 PreferredSize(const Node& node);

std::vector<Node*> Participants(const Node& node) {
    std::vector<Node*> list;
    for (Node* child : node.Children()) {
        if (!child->ActiveSelf() || !child->GetComponent<RectTransform>()) continue;
        if (auto* le = Enabled<LayoutElement>(*child); le && le->IgnoreLayout()) continue;
        list.push_back(child);
    }
    return list;
}

LayoutChild AsLayoutChild(const Node& node) {
    LayoutChild child{PreferredSize(node), {0, 0}};
    if (auto* le = Enabled<LayoutElement>(node))
        child.Flexible = {std::max(0.0f, le->FlexibleWidth()), std::max(0.0f, le->FlexibleHeight())};
    return child;
}

Vec2 PreferredSize(const Node& node) {
    auto* rt = node.GetComponent<RectTransform>();
    Vec2 size = rt ? rt->SizeDelta() : Vec2{};
    if (auto* group = Enabled<LayoutGroup>(node)) {
        std::vector<LayoutChild> children;
        for (Node* child : Participants(node)) children.push_back(AsLayoutChild(*child));
        size = group->ContentSize({0, 0, size.X, size.Y}, children);
    }
    if (auto* le = Enabled<LayoutElement>(node)) {
        if (le->PreferredWidth() >= 0) size.X = le->PreferredWidth();
        if (le->PreferredHeight() >= 0) size.Y = le->PreferredHeight();
    }
    return size;
}

}  // namespace

std::vector<UiSystem::CanvasEntry> UiSystem::SortedCanvases() const {
    std::vector<std::pair<Canvas*, Node*>> roots, nested;
    for (Scene* scene : _world.AllScenes())
        for (Node* root : scene->Roots()) FindCanvases(*root, false, roots, nested);
    std::vector<CanvasEntry> entries;
    for (auto& [canvas, node] : roots) entries.push_back({canvas, node, false});
    for (auto& [canvas, node] : nested) entries.push_back({canvas, node, true});
    std::stable_sort(entries.begin(), entries.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return a.Source->SortingOrder() < b.Source->SortingOrder();
    });
    return entries;
}

std::vector<LayoutChild> UiSystem::LayoutChildren(Node& node, std::vector<Node*>& participants) const {
    participants = Participants(node);
    std::vector<LayoutChild> children;
    for (Node* child : participants) children.push_back(AsLayoutChild(*child));
    return children;
}

void UiSystem::Layout() {
    _screen = _screenSource.Info();
    Vec2 screenSize{_screen.Width, _screen.Height};
    for (const auto& entry : SortedCanvases()) {
        if (entry.Nested || entry.Source->GetRenderMode() == RenderMode::WorldSpace) continue;
        float scale = 1;
        if (auto* scaler = Enabled<CanvasScaler>(*entry.Root)) scale = scaler->ScaleFor(screenSize);
        if (scale <= 0) scale = 1;
        entry.Source->_scaleFactor = scale;
        Rect canvasRect{0, 0, _screen.Width / scale, _screen.Height / scale};
        LayoutNode(*entry.Root, canvasRect, scale, &canvasRect);
    }
}

void UiSystem::LayoutNode(Node& node, const Rect& parentRect, float scale, const Rect* assigned) {
    auto* rt = node.GetComponent<RectTransform>();
    Rect rect = assigned ? *assigned : (rt ? rt->Compute(parentRect) : parentRect);
    std::vector<Node*> participants;
    std::vector<LayoutChild> children;
    auto* group = Enabled<LayoutGroup>(node);
    if (group) children = LayoutChildren(node, participants);
    if (auto* fitter = Enabled<ContentSizeFitter>(node); fitter && rt) {
        Vec2 wanted = group ? group->ContentSize(rect, children) : PreferredSize(node);
        rect = Resize(rect, rt->Pivot(),
                      fitter->HorizontalFit() == FitMode::PreferredSize ? std::optional<float>(wanted.X) : std::nullopt,
                      fitter->VerticalFit() == FitMode::PreferredSize ? std::optional<float>(wanted.Y) : std::nullopt);
    }
    if (rt) {
        rt->_canvasRect = rect;
        rt->_scale = scale;
    }
    if (auto* canvas = node.GetComponent<Canvas>()) canvas->_scaleFactor = scale;
    std::vector<Rect> arranged;
    if (group) arranged = group->Arrange(rect, children);
    for (Node* child : node.Children()) {
        auto it = std::find(participants.begin(), participants.end(), child);
        const Rect* childAssigned = nullptr;
        if (it != participants.end()) childAssigned = &arranged[static_cast<std::size_t>(it - participants.begin())];
        LayoutNode(*child, rect, scale, childAssigned);
    }
}

void UiSystem::Render() {
    Layout();
    _frame.Clear();
    UiPainter painter(_frame, _screen.Height);
    for (const auto& entry : SortedCanvases()) {
        if (!entry.Root->ActiveInHierarchy() || entry.Source->GetRenderMode() == RenderMode::WorldSpace) continue;
        float alpha = entry.Root->Parent() ? GroupStateOf(*entry.Root->Parent()).Alpha : 1.0f;
        Rect screenRect{0, 0, _screen.Width, _screen.Height};
        Draw(painter, *entry.Root, screenRect, alpha, true);
    }
    _backend.Submit(_frame);
}

namespace {

// The canvas groups of one node applied to the state inherited from above.
template <class State, class Apply>
State ApplyGroups(const Node& node, State inherited, Apply apply) {
    State state = inherited;
    auto groups = node.GetComponents<CanvasGroup>();
    for (auto* g : groups)
        if (g->Enabled() && g->IgnoreParentGroups()) state = State{};
    for (auto* g : groups)
        if (g->Enabled()) apply(state, *g);
    return state;
}

Rect ScreenRectOf(const Node& node, const Rect& parentRect) {
    auto* rt = node.GetComponent<RectTransform>();
    return rt ? rt->ScreenRect() : parentRect;
}

bool IsSeparateCanvas(const Node& node, bool entry) {
    if (entry) return false;
    auto* canvas = Enabled<Canvas>(node);
    return canvas && canvas->OverrideSorting();
}

}  // namespace

void UiSystem::Draw(UiPainter& painter, Node& node, const Rect& parentRect, float alpha, bool entry) const {
    if (!node.ActiveInHierarchy() || IsSeparateCanvas(node, entry)) return;
    struct Opacity {
        float Value = 1;
    };
    alpha = ApplyGroups(node, Opacity{alpha}, [](Opacity& o, const CanvasGroup& g) { o.Value *= g.Alpha(); }).Value;
    Rect rect = ScreenRectOf(node, parentRect);
    float scale = 1;
    if (auto* rt = node.GetComponent<RectTransform>()) scale = rt->ScaleFactor();
    auto* mask = Enabled<Mask>(node);
    if (!mask || mask->ShowMaskGraphic()) {
        auto* selectable = Enabled<Selectable>(node);
        const Graphic* target = selectable ? selectable->TargetGraphic() : nullptr;
        for (auto* graphic : node.GetComponents<Graphic>()) {
            if (!graphic->Enabled()) continue;
            Color tint = graphic == target ? selectable->StateTint() : Color::White();
            painter.SetModulation(tint.WithAlpha(tint.A * alpha));
            graphic->Paint(painter, rect, scale);
        }
    }
    if (mask) painter.PushClip(rect);
    for (Node* child : node.Children()) Draw(painter, *child, rect, alpha, false);
    if (mask) painter.PopClip();
}

void UiSystem::CollectTargets(Node& node, const Rect& parentRect, bool blocks, std::optional<Rect> clip, bool entry,
                              std::vector<Target>& out) const {
    if (!node.ActiveInHierarchy() || IsSeparateCanvas(node, entry)) return;
    struct Blocking {
        bool Value = true;
    };
    blocks = ApplyGroups(node, Blocking{blocks}, [](Blocking& b, const CanvasGroup& g) {
                 b.Value = b.Value && g.BlocksRaycasts();
             }).Value;
    Rect rect = ScreenRectOf(node, parentRect);
    if (blocks)
        for (auto* graphic : node.GetComponents<Graphic>())
            if (graphic->Enabled() && graphic->RaycastTarget()) out.push_back({graphic, &node, rect, clip});
    if (Enabled<Mask>(node)) clip = clip ? clip->Intersect(rect) : rect;
    for (Node* child : node.Children()) CollectTargets(*child, rect, blocks, clip, false, out);
}

void UiSystem::CollectDrawOrder(Node& node, bool entry, std::vector<Node*>& out) const {
    if (!node.ActiveInHierarchy() || IsSeparateCanvas(node, entry)) return;
    out.push_back(&node);
    for (Node* child : node.Children()) CollectDrawOrder(*child, false, out);
}

std::vector<Node*> UiSystem::NodesInDrawOrder() const {
    std::vector<Node*> nodes;
    for (const auto& entry : SortedCanvases())
        if (entry.Source->GetRenderMode() != RenderMode::WorldSpace) CollectDrawOrder(*entry.Root, true, nodes);
    return nodes;
}

std::vector<UiSystem::Target> UiSystem::Targets() const {
    std::vector<Target> targets;
    for (const auto& entry : SortedCanvases()) {
        if (!entry.Root->ActiveInHierarchy() || entry.Source->GetRenderMode() == RenderMode::WorldSpace) continue;
        bool blocks = entry.Root->Parent() ? GroupStateOf(*entry.Root->Parent()).BlocksRaycasts : true;
        CollectTargets(*entry.Root, {0, 0, _screen.Width, _screen.Height}, blocks, std::nullopt, true, targets);
    }
    return targets;
}

std::vector<UiSystem::Hit> UiSystem::RaycastAll(Vec2 point) const {
    std::vector<Hit> hits;
    auto targets = Targets();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (it->Clip && !it->Clip->Contains(point)) continue;
        if (!it->TargetGraphic->HitTest(it->Area, point)) continue;
        hits.push_back({it->TargetNode, it->TargetGraphic});
    }
    return hits;
}

UiSystem::Hit UiSystem::Raycast(Vec2 point) const {
    auto hits = RaycastAll(point);
    return hits.empty() ? Hit{} : hits.front();
}

}  // namespace precinct::platform
