/*
 * Ties a mark's scene object to the view model found through the nearest data context above it.
 * Each frame the placement takes the wanted position, measures the whole subtree there and shifts
 * it back into bounds, while the listener turns elapsed time into ticks that it feeds to the same
 * view model.
 */
#include "patrol/ui/CallMarkComponents.h"

#include <algorithm>
#include <string>

#include "ecs/EcsErrors.h"
#include "platform/binding/DataContext.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace precinct::patrol {

GameplayCallMarkViewModel* FindMark(const platform::Component& component) {
    if (!component.Attached()) return nullptr;
    // The nearest context decides: if its model is of another type the result is null, and
    // contexts further up are not tried.
    for (platform::Node* node = &component.GetNode(); node; node = node->Parent())
        if (auto* context = node->GetComponent<platform::DataContext>())
            return dynamic_cast<GameplayCallMarkViewModel*>(context->Model());
    return nullptr;
}

namespace {

using platform::Rect;
using platform::Vec2;

// The union of the rectangles of the node's descendants, each laid out in its parent's rectangle.
void Extend(const platform::Node& node, const Rect& area, Rect& extent) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const platform::Node& child = node.Child(i);
        const auto* rect = child.GetComponent<platform::RectTransform>();
        // A child without a rectangle is skipped together with everything below it.
        if (!rect) continue;
        const Rect own = rect->Compute(area);
        extent = Rect::FromMinMax({std::min(extent.X, own.X), std::min(extent.Y, own.Y)},
                                  {std::max(extent.XMax(), own.XMax()), std::max(extent.YMax(), own.YMax())});
        Extend(child, own, extent);
    }
}

float Shift(float low, float high, float boundLow, float boundHigh) {
    // An extent too large for the bound is aligned to the low edge. Otherwise 90 to 110 within 0
    // to 100 gives -10, and -5 to 15 gives 5.
    if (high - low > boundHigh - boundLow || low < boundLow) return boundLow - low;
    return high > boundHigh ? boundHigh - high : 0;
}

}  // namespace

Vec2 KeepInside(const platform::Node& node, Vec2 wanted, const Rect& parentArea, const Rect& bound) {
    const auto* rect = node.GetComponent<platform::RectTransform>();
    if (!rect || bound.IsEmpty()) return wanted;
    // The rectangle is computed at the current position, so it is moved by the difference to
    // measure the mark where it is about to be.
    const Vec2 moved = wanted - rect->AnchoredPosition();
    Rect own = rect->Compute(parentArea);
    own.X += moved.X;
    own.Y += moved.Y;
    Rect extent = own;
    Extend(node, own, extent);
    return wanted + Vec2{Shift(extent.X, extent.XMax(), bound.X, bound.XMax()),
                         Shift(extent.Y, extent.YMax(), bound.Y, bound.YMax())};
}

void CallMarkPlacement::LateUpdate(float) {
    auto* mark = FindMark(*this);
    auto* rect = GetNode().GetComponent<platform::RectTransform>();
    if (!mark || !rect) return;
    Vec2 at = mark->AnchoredPosition();
    const platform::Node* parent = GetNode().Parent();
    const auto* layer = parent ? parent->GetComponent<platform::RectTransform>() : nullptr;
    // Without a scaled parent rectangle there is nothing to measure against, and the mark's
    // position is used as it is.
    if (layer && layer->ScaleFactor() > 0) {
        Rect bound = layer->CanvasRect();
        if (const std::optional<Rect> safe = _safeArea ? _safeArea() : std::nullopt) {
            const float k = 1 / layer->ScaleFactor();  // screen pixels to canvas units
            // At a ScaleFactor of 2, a safe area starting at pixel 40 starts at canvas unit 20.
            bound = bound.Intersect({safe->X * k, safe->Y * k, safe->Width * k, safe->Height * k});
        }
        at = KeepInside(GetNode(), at, layer->CanvasRect(), bound);
    }
    // Writes only on a change, so a resting mark leaves its transform untouched.
    if (!(rect->AnchoredPosition() == at)) rect->SetAnchoredPosition(at);
}

void CallMarkAnimatorEventsListener::OnEvent(Event eventType) {
    switch (eventType) {
        case Event::None:
            return;
        case Event::PowerTick:
            _powerTicked.Raise();
            return;
    }
    throw ecs::ArgumentOutOfRangeError("eventType", "is " + std::to_string(static_cast<std::int32_t>(eventType)));
}

void CallMarkAnimatorEventsListener::Awake() {
    // As the mark's template wires it: each tick is one step of the mark's countdown.
    _relay = _powerTicked.Subscribe([this] {
        // The mark is looked up on each tick, so a changed data context is followed.
        if (auto* mark = FindMark(*this)) mark->OnPowerTicked();
    });
}

void CallMarkAnimatorEventsListener::Update(float delta) {
    const GameplayCallMarkViewModel* mark = FindMark(*this);
    if (!mark || !mark->IsPowerTicking()) {
        // Dropping the partial step makes the next countdown start with a full one.
        _elapsed = 0;
        return;
    }
    // A long frame catches up: a delta of 0.3 from zero raises two ticks and carries about 0.06
    // over.
    for (_elapsed += delta; _elapsed >= StepSeconds; _elapsed -= StepSeconds) OnEvent(Event::PowerTick);
}

}  // namespace precinct::patrol
