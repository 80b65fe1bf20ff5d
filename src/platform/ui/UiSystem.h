// The screen UI over the loaded scenes: lays out every canvas, draws them into a draw list in sort
// order, and finds what the pointer hits.
//
// Order: canvases by sort order (lower first; equal orders in scene order, the persistent scene first),
// inside a canvas the hierarchy order (a parent before its children, siblings in order). The last
// drawn is the top-most: the raycast returns it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/SceneWorld.h"
#include "platform/ui/Screen.h"

namespace precinct::platform {

class Canvas;
class Graphic;
class UiPainter;
struct LayoutChild;

class UiSystem {
public:
    UiSystem(SceneWorld& world, const IScreen& screen, IRenderBackend& backend);

    // The screen as of the last layout pass.
    const ScreenInfo& Screen() const { return _screen; }

    // Computes the rectangle of every node under a canvas (see RectTransform).
    void Layout();
    // Lays out, draws and hands the frame to the backend.
    void Render();
    const DrawList& LastFrame() const { return _frame; }

    struct Hit {
        Node* Target = nullptr;  // the node of the graphic hit
        const Graphic* TargetGraphic = nullptr;
        explicit operator bool() const { return Target != nullptr; }
    };
    // The top-most raycast target at a screen point (pixels, y up), as of the last layout pass: active,
    // a raycast target, not under a canvas group that lets rays through, and inside every mask above it.
    Hit Raycast(Vec2 point) const;
    // Every target at the point, top-most first.
    std::vector<Hit> RaycastAll(Vec2 point) const;
    // The active nodes of the screen canvases in the order they are drawn (the last is the top-most).
    std::vector<Node*> NodesInDrawOrder() const;

private:
    struct CanvasEntry {
        Canvas* Source;
        Node* Root;
        bool Nested;
    };
    struct Target {
        const Graphic* TargetGraphic;
        Node* TargetNode;
        Rect Area;
        std::optional<Rect> Clip;
    };

    // The canvases in draw order, kept until the world's change stamp moves.
    const std::vector<CanvasEntry>& SortedCanvases() const;
    void LayoutNode(Node& node, const Rect& parentRect, float scale, const Rect* assigned);
    std::vector<LayoutChild> LayoutChildren(Node& node, std::vector<Node*>& participants) const;
    void Draw(UiPainter& painter, Node& node, const Rect& parentRect, float alpha, bool entry) const;
    void CollectDrawOrder(Node& node, bool entry, std::vector<Node*>& out) const;
    void CollectTargets(Node& node, const Rect& parentRect, bool blocks, std::optional<Rect> clip, bool entry,
                        std::vector<Target>& out) const;
    std::vector<Target> Targets() const;

    SceneWorld& _world;
    const IScreen& _screenSource;
    IRenderBackend& _backend;
    ScreenInfo _screen;
    DrawList _frame;
    mutable std::vector<CanvasEntry> _canvases;
    mutable std::uint64_t _canvasStamp = 0;
    mutable bool _canvasesValid = false;
    // What the last layout pass saw.
    bool _laidOut = false;
    std::uint64_t _layoutStamp = 0;
    Vec2 _layoutScreen;
};

}  // namespace precinct::platform
