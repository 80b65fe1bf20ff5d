/*
 * Lets each graphic describe itself in layout space and turns that into draw commands. A graphic's
 * Paint passes its screen rectangle and its sizes in pixels to the painter, which multiplies the
 * colour by the modulation, drops fully transparent drawing, flips y and appends a command to the
 * draw list. The modulation and the clip stack are painter state, shared by whatever is painted
 * until they change.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace precinct::platform {

bool UiPainter::Visible(const Rect& area, Color c) const {
    if (c.A <= 0) return false;
    // Each clip was intersected with the one around it when pushed, so testing the innermost
    // covers them all.
    if (!_clips.empty() && !_clips.back().Overlaps(area)) return false;
    return true;
}

void UiPainter::FillRect(const Rect& area, Color color) {
    Color c = color * _modulation;
    if (!Visible(area, c)) return;
    _list.Add(RectCommand{ToScreen(area), c});
}

void UiPainter::Sprite(const Rect& area, const std::string& path, Color tint, bool preserveAspect) {
    Color c = tint * _modulation;
    if (!Visible(area, c)) return;
    _list.Add(SpriteCommand{ToScreen(area), path, c, preserveAspect});
}

void UiPainter::Text(const Rect& area, const std::string& text, float fontSize, Color color, TextAlignment alignment,
                     float minFontSize) {
    Color c = color * _modulation;
    if (text.empty() || !Visible(area, c)) return;
    _list.Add(TextCommand{ToScreen(area), text, fontSize, c, alignment, minFontSize});
}

void UiPainter::Lines(const std::vector<Vec2>& points, float width, Color color, bool closed) {
    Color c = color * _modulation;
    if (points.size() < 2 || c.A <= 0) return;
    LineCommand line{{}, width, c, closed};
    // Flips y: on a screen 1080 high, a point at y 100 goes out as 980.
    for (Vec2 p : points) line.Points.push_back({p.X, _screenHeight - p.Y});
    _list.Add(std::move(line));
}

void UiPainter::PushClip(const Rect& area) {
    Rect clip = _clips.empty() ? area : _clips.back().Intersect(area);
    _clips.push_back(clip);
    _list.Add(PushClipCommand{ToScreen(clip)});
}

void UiPainter::PopClip() {
    // An unmatched pop adds no command, so the list never gets a pop from here without its push.
    if (_clips.empty()) return;
    _clips.pop_back();
    _list.Add(PopClipCommand{});
}

void Graphic::Awake() { EnsureRectTransform(GetNode()); }

void Image::SetSpritePath(const std::string& path) {
    if (path.empty())
        _sprite.reset();
    else
        _sprite = std::make_shared<const platform::Sprite>(platform::Sprite{path});
}

void Image::Paint(UiPainter& painter, const Rect& screenRect, float) const {
    if (!_sprite) {
        painter.FillRect(screenRect, GetColor());
        return;
    }
    if (_sprite->Transparent) return;
    painter.Sprite(screenRect, _sprite->Path, GetColor(), _preserveAspect);
}

Text::Text() { SetColor({0.196f, 0.196f, 0.196f, 1}); }

void Text::Paint(UiPainter& painter, const Rect& screenRect, float scale) const {
    // The minimum never exceeds the font size. At scale 2, sizes 14 and 10 give 28 and 20; zero
    // turns shrinking off.
    const float minimum = _bestFit ? std::min(_minFontSize, _fontSize) * scale : 0.0f;
    painter.Text(screenRect, _text, _fontSize * scale, GetColor(), _alignment, minimum);
}

// Lines let the pointer through unless this is switched on again.
LineGraphic::LineGraphic() { SetRaycastTarget(false); }

void LineGraphic::Paint(UiPainter& painter, const Rect& screenRect, float scale) const {
    std::vector<Vec2> points;
    points.reserve(_points.size());
    for (Vec2 p : _points) points.push_back(screenRect.Min() + p * scale);
    painter.Lines(points, _width * scale, GetColor(), _closed);
}

}  // namespace precinct::platform
