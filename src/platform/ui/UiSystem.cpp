/*
 * Keeps a sorted list of canvases and walks their node trees to place nodes, draw them and find
 * what lies under a point. Layout stores a rectangle and a scale in the RectTransforms; drawing
 * and hit-testing read these back, so a raycast relies on an earlier Layout, while Render runs one
 * itself. Drawing and hit-testing walk the tree in the same order with the same skips, and hits
 * are that order reversed, so what is drawn on top is hit first. The world's change stamp decides
 * whether the canvas list and the layout still hold.
 */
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
    : _world(world), _screenSource(screen), _backend(backend), _screen(screen.Info()) {
    _world.TrackComponents(typeid(Canvas));
}

namespace {

template <class T>
T* Enabled(const Node& node) {
    return node.GetEnabledComponent<T>();
}

// The rectangle with a new size on the fitted axes, keeping the pivot in place.
Rect Resize(const Rect& r, Vec2 pivot, std::optional<float> width, std::optional<float> height) {
    Rect out = r;
    if (width) {
        // The pivot point stays still: X 100, width 200 and pivot 0.5 put it at 200, so a new
        // width of 100 gives X 150.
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

// Declared early because it and AsLayoutChild call each other: a group's size depends on its
// children's, down the tree.
Vec2 PreferredSize(const Node& node);

// The children a layout group places, in child order, which LayoutNode relies on to pair them with
// rectangles. Inactive children take no space, and those that ignore layout keep to their own
// anchors.
std::vector<Node*> Participants(const Node& node) {
    std::vector<Node*> list;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node* child = &node.Child(i);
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

// Later sources win: the node's own size, then the content of its layout group, then the
// LayoutElement on each axis where its value is not negative. Size 100 x 30, content 80 x 60 and
// preferred -1 x 50 give 80 x 50.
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

const std::vector<UiSystem::CanvasEntry>& UiSystem::SortedCanvases() const {
    const std::uint64_t stamp = _world.ChangeStamp();
    if (_canvasesValid && stamp == _canvasStamp) return _canvases;
    // The order of a whole-tree walk, from the world's list of canvases: roots before nested ones,
    // each in scene order and then pre-order (sibling indices from the root, compared in turn); then
    // by sort order, keeping that order among equals.
    struct Keyed {
        CanvasEntry Entry;
        std::vector<std::size_t> Position;
    };
    std::vector<Keyed> keyed;
    const auto scenes = _world.AllScenes();
    for (Component* c : _world.Tracked(typeid(Canvas))) {
        auto* canvas = static_cast<Canvas*>(c);
        if (!canvas->Enabled() || !canvas->Attached()) continue;
        Node& node = canvas->GetNode();
        // A node counts once, through its first enabled canvas; further canvases on it add no
        // entry.
        if (node.Destroyed() || node.GetEnabledComponent<Canvas>() != canvas) continue;
        bool nested = false;
        for (const Node* up = node.Parent(); up && !nested; up = up->Parent())
            nested = up->GetEnabledComponent<Canvas>() != nullptr;
        // Without its own sorting, a nested canvas is drawn within the canvas above it and needs
        // no entry.
        if (nested && !canvas->OverrideSorting()) continue;
        Keyed k{{canvas, &node, nested}, {}};
        // Built from the node upwards, then reversed. In scene 0, child 1 of root 2 gets {0, 2,
        // 1}, which sorts after its parent's {0, 2}.
        for (const Node* at = &node; at; at = at->Parent()) k.Position.push_back(at->SiblingIndex());
        auto scene = std::find(scenes.begin(), scenes.end(), &node.GetScene());
        k.Position.push_back(static_cast<std::size_t>(scene - scenes.begin()));
        std::reverse(k.Position.begin(), k.Position.end());
        keyed.push_back(std::move(k));
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Different nodes have different positions, so no ties are left for std::sort, which is
        // not stable, to reorder.
        if (a.Entry.Source->SortingOrder() != b.Entry.Source->SortingOrder())
            return a.Entry.Source->SortingOrder() < b.Entry.Source->SortingOrder();
        if (a.Entry.Nested != b.Entry.Nested) return !a.Entry.Nested;
        return a.Position < b.Position;
    });
    _canvases.clear();
    for (const auto& k : keyed) _canvases.push_back(k.Entry);
    _canvasStamp = stamp;
    _canvasesValid = true;
    return _canvases;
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
    // Nothing the layout reads has changed since the last pass: its results stand.
    const std::uint64_t stamp = _world.ChangeStamp();
    if (_laidOut && stamp == _layoutStamp && screenSize == _layoutScreen) return;
    // Loops over a copy, so a rebuild of _canvases could not invalidate the loop. Nested canvases
    // are skipped here because LayoutNode reaches them from their root.
    for (const auto entries = SortedCanvases(); const auto& entry : entries) {
        if (entry.Nested || entry.Source->GetRenderMode() == RenderMode::WorldSpace) continue;
        float scale = 1;
        if (auto* scaler = Enabled<CanvasScaler>(*entry.Root)) scale = scaler->ScaleFor(screenSize);
        // The screen size is divided by the scale, so zero or less becomes 1. At scale 2 a screen
        // of 1920 x 1080 gives a canvas of 960 x 540 units.
        if (scale <= 0) scale = 1;
        entry.Source->_scaleFactor = scale;
        Rect canvasRect{0, 0, _screen.Width / scale, _screen.Height / scale};
        // The canvas rectangle is also the assigned one, so the root fills the screen whatever its
        // own anchors say.
        LayoutNode(*entry.Root, canvasRect, scale, &canvasRect);
    }
    _laidOut = true;
    // This stamp was read before the pass, so a change made during it leads to another pass next
    // time.
    _layoutStamp = stamp;
    _layoutScreen = screenSize;
}

// Places one node and then its children. assigned is a rectangle chosen from above, by a layout
// group or for a root canvas; null leaves the node to its own anchors. Inactive nodes are placed
// too.
void UiSystem::LayoutNode(Node& node, const Rect& parentRect, float scale, const Rect* assigned) {
    auto* rt = node.GetComponent<RectTransform>();
    // Copied, because assigned points into the caller's storage, which is gone by the next pass.
    const std::optional<Rect> given = assigned ? std::optional<Rect>(*assigned) : std::nullopt;
    // With the same inputs and no change below, the stored results still hold for the whole
    // subtree. A node without a RectTransform has nowhere to keep its inputs, so it is not skipped
    // and its children are visited.
    if (rt && rt->_laidOut && !node.SubtreeChanged() && rt->_laidOutParent == parentRect &&
        rt->_laidOutScale == scale && rt->_laidOutAssigned == given)
        return;
    node.ClearSubtreeChanged();
    // A node without a RectTransform passes its parent's rectangle on to its children.
    Rect rect = assigned ? *assigned : (rt ? rt->Compute(parentRect) : parentRect);
    std::vector<Node*> participants;
    std::vector<LayoutChild> children;
    auto* group = Enabled<LayoutGroup>(node);
    if (group) children = LayoutChildren(node, participants);
    if (auto* fitter = Enabled<ContentSizeFitter>(node); fitter && rt) {
        Vec2 wanted = group ? group->ContentSize(rect, children) : PreferredSize(node);
        // Fitted before Arrange runs, so the children are arranged in the final size.
        rect = Resize(rect, rt->Pivot(),
                      fitter->HorizontalFit() == FitMode::PreferredSize ? std::optional<float>(wanted.X) : std::nullopt,
                      fitter->VerticalFit() == FitMode::PreferredSize ? std::optional<float>(wanted.Y) : std::nullopt);
    }
    if (rt) {
        rt->_canvasRect = rect;
        rt->_scale = scale;
        rt->_laidOut = true;
        rt->_laidOutParent = parentRect;
        rt->_laidOutScale = scale;
        rt->_laidOutAssigned = given;
    }
    if (auto* canvas = node.GetComponent<Canvas>()) canvas->_scaleFactor = scale;
    std::vector<Rect> arranged;
    if (group) arranged = group->Arrange(rect, children);
    // Participants are in child order: one cursor pairs them with their arranged rectangles.
    std::size_t next = 0;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        const Rect* childAssigned = nullptr;
        // Relies on Arrange giving one rectangle per participant, in the same order. Other
        // children get null and use their own anchors.
        if (next < participants.size() && participants[next] == &child) childAssigned = &arranged[next++];
        LayoutNode(child, rect, scale, childAssigned);
    }
}

void UiSystem::Render() {
    Layout();
    _frame.Clear();
    UiPainter painter(_frame, _screen.Height);
    for (const auto entries = SortedCanvases(); const auto& entry : entries) {
        if (!entry.Root->ActiveInHierarchy() || entry.Source->GetRenderMode() == RenderMode::WorldSpace) continue;
        // A nested canvas is drawn apart from its ancestors, so the opacity of the groups above it
        // is fetched here. Masks above it do not clip it.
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
    // Resets come first, so the result does not depend on component order. Inherited alpha 0.5
    // with one group of 0.8 gives 0.4, or 0.8 if that group ignores its parents.
    node.template ForEachComponent<CanvasGroup>([&state](const CanvasGroup& g) {
        if (g.Enabled() && g.IgnoreParentGroups()) state = State{};
    });
    node.template ForEachComponent<CanvasGroup>([&state, &apply](const CanvasGroup& g) {
        if (g.Enabled()) apply(state, g);
    });
    return state;
}

// What drawing and hit-testing read of a node's components, found in one pass over them: the first
// RectTransform, the first enabled Canvas, Mask and Selectable, and whether it has canvas groups and
// graphics. Each dynamic component type's roles are worked out once (per thread).
enum Role : std::uint8_t {
    // Marks an entry as worked out, since a type with no roles would otherwise look like an empty
    // cache slot.
    Known = 1,
    IsRect = 2,
    IsCanvas = 4,
    IsGroup = 8,
    IsMask = 16,
    IsSelectable = 32,
    IsGraphic = 64,
};

std::uint8_t ComputeRoles(Component& c) {
    std::uint8_t roles = Known;
    if (dynamic_cast<RectTransform*>(&c)) roles |= IsRect;
    if (dynamic_cast<Canvas*>(&c)) roles |= IsCanvas;
    if (dynamic_cast<CanvasGroup*>(&c)) roles |= IsGroup;
    if (dynamic_cast<Mask*>(&c)) roles |= IsMask;
    if (dynamic_cast<Selectable*>(&c)) roles |= IsSelectable;
    if (dynamic_cast<Graphic*>(&c)) roles |= IsGraphic;
    return roles;
}

std::uint8_t RolesOf(Component& c) {
    const std::uint32_t slot = c.DynamicTypeSlot();
    if (slot == 0) return ComputeRoles(c);
    thread_local std::vector<std::uint8_t> roles;
    if (slot >= roles.size()) roles.resize(slot + 1, 0);
    std::uint8_t& r = roles[slot];
    if (r == 0) r = ComputeRoles(c);
    return r;
}

struct NodeUi {
    RectTransform* Rect = nullptr;
    Canvas* EnabledCanvas = nullptr;
    Mask* EnabledMask = nullptr;
    Selectable* EnabledSelectable = nullptr;
    bool Groups = false;
    bool Graphics = false;
};

NodeUi Scan(const Node& node) {
    NodeUi ui;
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        Component& c = node.ComponentAt(i);
        const std::uint8_t roles = RolesOf(c);
        if ((roles & IsRect) && !ui.Rect) ui.Rect = static_cast<RectTransform*>(&c);
        ui.Groups = ui.Groups || (roles & IsGroup);
        ui.Graphics = ui.Graphics || (roles & IsGraphic);
        // The rectangle, groups and graphics are noted before this test: a disabled RectTransform
        // still gives the node its place, and the two flags just tell the callers to look closer,
        // where they check for enabled components.
        if (!c.Enabled()) continue;
        if ((roles & IsCanvas) && !ui.EnabledCanvas) ui.EnabledCanvas = static_cast<Canvas*>(&c);
        if ((roles & IsMask) && !ui.EnabledMask) ui.EnabledMask = static_cast<Mask*>(&c);
        if ((roles & IsSelectable) && !ui.EnabledSelectable) ui.EnabledSelectable = static_cast<Selectable*>(&c);
    }
    return ui;
}

Rect ScreenRectOf(const NodeUi& ui, const Rect& parentRect) { return ui.Rect ? ui.Rect->ScreenRect() : parentRect; }

// True for a canvas that has its own entry in SortedCanvases; walking into it from its parent
// would draw or hit it twice. entry marks the node a walk starts from, which must not be skipped.
bool IsSeparateCanvas(const NodeUi& ui, bool entry) {
    return !entry && ui.EnabledCanvas && ui.EnabledCanvas->OverrideSorting();
}

// Calls fn(graphic) for each enabled graphic of the node, in order.
template <class Fn>
void ForEachEnabledGraphic(const Node& node, Fn&& fn) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        Component& c = node.ComponentAt(i);
        if (c.Enabled() && (RolesOf(c) & IsGraphic)) fn(static_cast<const Graphic&>(c));
    }
}

}  // namespace

void UiSystem::Draw(UiPainter& painter, Node& node, const Rect& parentRect, float alpha, bool entry) const {
    if (!node.ActiveInHierarchy()) return;
    const NodeUi ui = Scan(node);
    if (IsSeparateCanvas(ui, entry)) return;
    struct Opacity {
        float Value = 1;
    };
    if (ui.Groups)
        alpha = ApplyGroups(node, Opacity{alpha}, [](Opacity& o, const CanvasGroup& g) { o.Value *= g.Alpha(); }).Value;
    Rect rect = ScreenRectOf(ui, parentRect);
    float scale = ui.Rect ? ui.Rect->ScaleFactor() : 1;
    auto* mask = ui.EnabledMask;
    if (ui.Graphics && (!mask || mask->ShowMaskGraphic())) {
        auto* selectable = ui.EnabledSelectable;
        const Graphic* target = selectable ? selectable->TargetGraphic() : nullptr;
        ForEachEnabledGraphic(node, [&](const Graphic& graphic) {
            Color tint = &graphic == target ? selectable->StateTint() : Color::White();
            painter.SetModulation(tint.WithAlpha(tint.A * alpha));
            graphic.Paint(painter, rect, scale);
        });
    }
    // Pushed after the node's own graphics, so a mask clips its children but not itself. Each push
    // needs its pop, so no return may come between them.
    if (mask) painter.PushClip(rect);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Draw(painter, node.Child(i), rect, alpha, false);
    if (mask) painter.PopClip();
}

void UiSystem::CollectTargets(Node& node, const Rect& parentRect, bool blocks, std::optional<Rect> clip, bool entry,
                              std::vector<Target>& out) const {
    if (!node.ActiveInHierarchy()) return;
    const NodeUi ui = Scan(node);
    if (IsSeparateCanvas(ui, entry)) return;
    struct Blocking {
        bool Value = true;
    };
    if (ui.Groups)
        blocks = ApplyGroups(node, Blocking{blocks}, [](Blocking& b, const CanvasGroup& g) {
                     b.Value = b.Value && g.BlocksRaycasts();
                 }).Value;
    Rect rect = ScreenRectOf(ui, parentRect);
    // When rays pass through, the node adds no target but its children are still visited, since a
    // group below may ignore its parents and block again. A mask that hides its graphic can still
    // be hit.
    if (blocks && ui.Graphics)
        ForEachEnabledGraphic(node, [&](const Graphic& graphic) {
            if (graphic.RaycastTarget()) out.push_back({&graphic, &node, rect, clip});
        });
    // Nested masks narrow the clip to their overlap; clip is passed by value, so siblings are
    // unaffected.
    if (ui.EnabledMask) clip = clip ? clip->Intersect(rect) : rect;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectTargets(node.Child(i), rect, blocks, clip, false, out);
}

void UiSystem::CollectDrawOrder(Node& node, bool entry, std::vector<Node*>& out) const {
    if (!node.ActiveInHierarchy() || IsSeparateCanvas(Scan(node), entry)) return;
    out.push_back(&node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectDrawOrder(node.Child(i), false, out);
}

std::vector<Node*> UiSystem::NodesInDrawOrder() const {
    std::vector<Node*> nodes;
    for (const auto entries = SortedCanvases(); const auto& entry : entries)
        if (entry.Source->GetRenderMode() != RenderMode::WorldSpace) CollectDrawOrder(*entry.Root, true, nodes);
    return nodes;
}

std::vector<UiSystem::Target> UiSystem::Targets() const {
    std::vector<Target> targets;
    for (const auto entries = SortedCanvases(); const auto& entry : entries) {
        if (!entry.Root->ActiveInHierarchy() || entry.Source->GetRenderMode() == RenderMode::WorldSpace) continue;
        bool blocks = entry.Root->Parent() ? GroupStateOf(*entry.Root->Parent()).BlocksRaycasts : true;
        CollectTargets(*entry.Root, {0, 0, _screen.Width, _screen.Height}, blocks, std::nullopt, true, targets);
    }
    return targets;
}

std::vector<UiSystem::Hit> UiSystem::RaycastAll(Vec2 point) const {
    std::vector<Hit> hits;
    auto targets = Targets();
    // Targets come in draw order, so going backwards puts the top-most first.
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
