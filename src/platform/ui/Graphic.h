// Drawn UI elements: the Graphic base (colour, raycast target), images, texts and lines, and the
// painter through which they emit draw commands.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

namespace precinct::platform {

// Turns layout-space drawing (screen pixels, y up) into draw commands (y down), applying the opacity of
// the canvas groups above, the tint of a selectable and the clip of the masks above.
class UiPainter {
public:
    UiPainter(DrawList& list, float screenHeight) : _list(list), _screenHeight(screenHeight) {}

    void FillRect(const Rect& area, Color color);
    void Sprite(const Rect& area, const std::string& path, Color tint, bool preserveAspect);
    // fontSize in screen pixels; minFontSize > 0 lets the text shrink to fit its area (TextCommand).
    void Text(const Rect& area, const std::string& text, float fontSize, Color color, TextAlignment alignment,
              float minFontSize = 0);
    void Lines(const std::vector<Vec2>& points, float width, Color color, bool closed);

    // Everything until the matching pop is clipped to area (intersected with the enclosing clip).
    void PushClip(const Rect& area);
    void PopClip();
    // What is drawn between the two calls may be kept drawn by the backend until it changes (CachedSpan).
    void BeginCachedLayer() { _list.BeginCachedSpan(); }
    void EndCachedLayer() { _list.EndCachedSpan(); }
    // Multiplied into every colour: the canvas groups' alpha and a selectable's state tint.
    void SetModulation(Color c) { _modulation = c; }
    Color Modulation() const { return _modulation; }
    std::optional<Rect> Clip() const { return _clips.empty() ? std::nullopt : std::optional<Rect>(_clips.back()); }

private:
    Rect ToScreen(const Rect& r) const { return {r.X, _screenHeight - r.YMax(), r.Width, r.Height}; }
    bool Visible(const Rect& area, Color c) const;

    DrawList& _list;
    float _screenHeight;
    Color _modulation;
    std::vector<Rect> _clips;
};

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // Whether the pointer can hit this element (it still draws either way).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    // Emits this element over its screen rectangle (pixels, y up); scale is canvas units to pixels.
    virtual void Paint(UiPainter& painter, const Rect& screenRect, float scale) const = 0;
    // Whether a screen point hits this element; by default its rectangle.
    virtual bool HitTest(const Rect& screenRect, Vec2 point) const { return screenRect.Contains(point); }

protected:
    void Awake() override;

private:
    Color _color;
    bool _raycastTarget = true;
};

// A picture (or, without one, a plain rectangle of its colour). The shared transparent picture draws
// nothing but still catches the pointer.
class Image final : public Graphic {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    // The path of the picture ("" without one); setting it by path makes an unloaded picture reference.
    std::string SpritePath() const { return _sprite ? _sprite->Path : std::string(); }
    void SetSpritePath(const std::string& path);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v) { _preserveAspect = v; }

    void Paint(UiPainter& painter, const Rect& screenRect, float scale) const override;

private:
    std::shared_ptr<const Sprite> _sprite;
    bool _preserveAspect = false;
};

class Text final : public Graphic {
public:
    Text();
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // In canvas units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment a) { _alignment = a; }
    // Best fit: the text shrinks, down to the minimum size (canvas units), until it fits its rectangle.
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool v) { _bestFit = v; }
    float MinFontSize() const { return _minFontSize; }
    void SetMinFontSize(float size) { _minFontSize = size; }

    void Paint(UiPainter& painter, const Rect& screenRect, float scale) const override;

private:
    std::string _text;
    float _fontSize = 14;
    bool _bestFit = false;
    float _minFontSize = 10;
    TextAlignment _alignment = TextAlignment::UpperLeft;
};

// A line strip through points given in canvas units from the bottom-left corner of its rectangle.
class LineGraphic final : public Graphic {
public:
    LineGraphic();
    const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points) { _points = std::move(points); }
    float Width() const { return _width; }
    void SetWidth(float w) { _width = w; }
    bool Closed() const { return _closed; }
    void SetClosed(bool v) { _closed = v; }

    void Paint(UiPainter& painter, const Rect& screenRect, float scale) const override;

private:
    std::vector<Vec2> _points;
    float _width = 2;
    bool _closed = false;
};

}  // namespace precinct::platform
