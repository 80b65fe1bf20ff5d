#include "platform/render_sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace precinct::platform {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::uint32_t Rgb(Color c) {
    return (std::uint32_t{Channel(c.R)} << 16) | (std::uint32_t{Channel(c.G)} << 8) | std::uint32_t{Channel(c.B)};
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

// Whole pixels, with both edges rounded: SDL truncates position and size apart, which leaves one-pixel
// gaps between rectangles that meet at a fractional edge.
SDL_FRect Snapped(const Rect& a) {
    const float x0 = std::round(a.X), y0 = std::round(a.Y);
    return {x0, y0, std::round(a.XMax()) - x0, std::round(a.YMax()) - y0};
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

int TextWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// The text with its lines broken at spaces so that each fits the width where its words allow; a word is
// never broken, so one wider than the width stands on a line of its own. Breaks already in the text stay.
struct BrokenText {
    std::string Text;
    int Width = 0;  // of the widest line
    int Lines = 0;
};

BrokenText BreakAtSpaces(TTF_Font* font, std::string_view text, int wrapWidth) {
    BrokenText out;
    auto addLine = [&](const std::string& line) {
        if (out.Lines++ > 0) out.Text += '\n';
        out.Text += line;
        out.Width = std::max(out.Width, TextWidth(font, line));
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t pos = 0;
        while (pos <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
            const std::string word(paragraph.substr(pos, space - pos));
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && wrapWidth > 0 && TextWidth(font, candidate) > wrapWidth) {
                addLine(line);
                line = word;
            } else {
                line = std::move(candidate);
            }
            pos = space + 1;
        }
        addLine(line);
        start = end + 1;
    }
    return out;
}

}  // namespace

DrawTransform DrawTransform::World(const OrthographicCamera& camera, Vec2 outputSize) {
    const float k = camera.PixelsPerUnit(outputSize.Y);
    DrawTransform t;
    t.Scale = k;
    t.Offset = outputSize / 2 - camera.Position * k;
    t.FlipY = true;
    t.OutputHeight = outputSize.Y;
    return t;
}

SdlRenderer::SdlRenderer(SDL_Renderer& renderer, const SdlRendererOptions& options, ILog& log)
    : _renderer(renderer),
      _log(log),
      _fonts(options.FontFile),
      _images(renderer, options.Images, log),
      _texts(options.Text) {}

Vec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(&_renderer, &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::ReleaseTextures() {
    _texts.Clear();
    _images.Clear();
}

void SdlRenderer::Draw(const DrawList& list, const DrawTransform& transform) {
    _clips.clear();
    ApplyClip();
    auto hidden = [&] { return !_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0); };
    for (const auto& command : list.Commands()) {
        std::visit(Overloaded{
                       [&](const PushClipCommand& c) { PushClip(c, transform); },
                       [&](const PopClipCommand&) { PopClip(); },
                       [&](const RectCommand& c) {
                           if (!hidden()) Fill(c, transform);
                       },
                       [&](const SpriteCommand& c) {
                           if (!hidden()) Sprite(c, transform);
                       },
                       [&](const TextCommand& c) {
                           if (!hidden()) Text(c, transform);
                       },
                       [&](const LineCommand& c) {
                           if (!hidden()) Lines(c, transform);
                       },
                   },
                   command);
    }
    if (!_clips.empty()) {  // an unbalanced list must not clip what is drawn after it
        _clips.clear();
        ApplyClip();
    }
}

void SdlRenderer::Fill(const RectCommand& c, const DrawTransform& t) {
    if (c.Fill.A <= 0) return;
    const SDL_FRect r = Snapped(t.Area(c.Area));
    if (r.w <= 0 || r.h <= 0) return;
    const Uint8 alpha = Channel(c.Fill.A);
    // An opaque fill is a plain copy: the software renderer's blending would only cost time.
    SDL_SetRenderDrawBlendMode(&_renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&_renderer, Channel(c.Fill.R), Channel(c.Fill.G), Channel(c.Fill.B), alpha);
    SDL_RenderFillRectF(&_renderer, &r);
}

void SdlRenderer::Sprite(const SpriteCommand& c, const DrawTransform& t) {
    if (c.Tint.A <= 0) return;
    const ImageCache::Image& image = _images.Get(c.Path);
    if (!image.Texture) return;
    Rect a = t.Area(c.Area);
    if (c.PreserveAspect && !image.Missing && image.Width > 0 && image.Height > 0 && a.Width > 0 && a.Height > 0) {
        const float k =
            std::min(a.Width / static_cast<float>(image.Width), a.Height / static_cast<float>(image.Height));
        const float w = static_cast<float>(image.Width) * k, h = static_cast<float>(image.Height) * k;
        a = {a.X + (a.Width - w) / 2, a.Y + (a.Height - h) / 2, w, h};
    }
    // The placeholder keeps its own colours: a tint must not make a missing picture look intended.
    if (image.Missing)
        SDL_SetTextureColorMod(image.Texture, 255, 255, 255);
    else
        SDL_SetTextureColorMod(image.Texture, Channel(c.Tint.R), Channel(c.Tint.G), Channel(c.Tint.B));
    const Uint8 alpha = Channel(c.Tint.A);
    SDL_SetTextureAlphaMod(image.Texture, alpha);
    SDL_SetTextureBlendMode(image.Texture, image.Opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst = Snapped(a);
    if (dst.w <= 0 || dst.h <= 0) return;
    // A picture larger than the output (a backdrop seen close up) is cut to whole texels around the part
    // in view: SDL's software renderer scales through a surface as large as the destination.
    const Vec2 output = OutputSize();
    const bool large = dst.w * dst.h > output.X * output.Y;
    if (!large || image.Width <= 0 || image.Height <= 0 || output.X <= 0 || output.Y <= 0) {
        SDL_RenderCopyF(&_renderer, image.Texture, nullptr, &dst);
        return;
    }
    const float perPixelX = static_cast<float>(image.Width) / dst.w;
    const float perPixelY = static_cast<float>(image.Height) / dst.h;
    auto texels = [](float from, float to, float origin, float perPixel, int size) {
        const int first = std::clamp(static_cast<int>(std::floor((from - origin) * perPixel)), 0, size);
        const int last = std::clamp(static_cast<int>(std::ceil((to - origin) * perPixel)), 0, size);
        return std::pair{first, last};
    };
    const auto [x0, x1] =
        texels(std::max(dst.x, 0.f), std::min(dst.x + dst.w, output.X), dst.x, perPixelX, image.Width);
    const auto [y0, y1] =
        texels(std::max(dst.y, 0.f), std::min(dst.y + dst.h, output.Y), dst.y, perPixelY, image.Height);
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    const SDL_FRect cut{dst.x + static_cast<float>(x0) / perPixelX, dst.y + static_cast<float>(y0) / perPixelY,
                        static_cast<float>(x1 - x0) / perPixelX, static_cast<float>(y1 - y0) / perPixelY};
    SDL_RenderCopyF(&_renderer, image.Texture, &src, &cut);
}

RenderedText SdlRenderer::RenderText(const TextKeyView& key) {
    auto failed = [&](const std::string& what) {
        _log.Warning("[Render]: the text \"" + std::string(key.Text) + "\" cannot be drawn: " + SdlFailure(what));
        return RenderedText{};
    };
    // Best fit: the largest size from the asked one down to the minimum whose lines fit the box.
    TTF_Font* font = nullptr;
    BrokenText broken;
    const int smallest = key.MinPixelSize > 0 ? std::min(key.MinPixelSize, key.PixelSize) : key.PixelSize;
    for (int size = key.PixelSize; size >= smallest; --size) {
        font = _fonts.At(size);
        if (!font) return failed("no font at " + std::to_string(size) + " px");
        broken = BreakAtSpaces(font, key.Text, key.WrapWidth);
        const bool fits = (key.WrapWidth <= 0 || broken.Width <= key.WrapWidth) &&
                          (key.BoxHeight <= 0 || broken.Lines * TTF_FontLineSkip(font) <= key.BoxHeight);
        if (fits) break;
    }
    TTF_SetFontWrappedAlign(font, key.LineAlign);
    const SDL_Color colour{static_cast<Uint8>(key.Rgb >> 16), static_cast<Uint8>(key.Rgb >> 8),
                           static_cast<Uint8>(key.Rgb), 255};
    // The lines are broken already: SDL_ttf breaks only at them (it would break inside a long word).
    UniqueSurface surface(TTF_RenderUTF8_Blended_Wrapped(font, broken.Text.c_str(), colour, 0));
    if (!surface) return failed("rendering");
    UniqueTexture texture(SDL_CreateTextureFromSurface(&_renderer, surface.get()));
    if (!texture) return failed("no texture");
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return {std::move(texture), surface->w, surface->h};
}

void SdlRenderer::Text(const TextCommand& c, const DrawTransform& t) {
    if (c.Text.empty() || c.Colour.A <= 0) return;
    const Rect a = t.Area(c.Area);
    const int size = std::clamp(Round(c.FontSize * t.Scale), FontSet::MinPixelSize, FontSet::MaxPixelSize);
    const int alignment = static_cast<int>(c.Alignment);
    const int horizontal = alignment % 3, vertical = alignment / 3;
    const int wrap = a.Width >= 1 ? static_cast<int>(std::ceil(a.Width)) : 0;
    const bool bestFit = c.MinFontSize > 0;
    const int minimum =
        bestFit ? std::clamp(Round(c.MinFontSize * t.Scale), FontSet::MinPixelSize, FontSet::MaxPixelSize) : 0;
    const int boxHeight = bestFit ? static_cast<int>(std::ceil(a.Height)) : 0;
    const TextKeyView key{c.Text, size, Rgb(c.Colour), wrap, horizontal, minimum, boxHeight};
    const RenderedText& text = _texts.Get(key, [&] { return RenderText(key); });
    if (!text.Texture) return;
    const float x = a.X + (a.Width - static_cast<float>(text.Width)) * static_cast<float>(horizontal) / 2;
    const float y = a.Y + (a.Height - static_cast<float>(text.Height)) * static_cast<float>(vertical) / 2;
    const SDL_Rect dst{Round(x), Round(y), text.Width, text.Height};
    SDL_SetTextureAlphaMod(text.Texture.get(), Channel(c.Colour.A));
    SDL_RenderCopy(&_renderer, text.Texture.get(), nullptr, &dst);
}

void SdlRenderer::Lines(const LineCommand& c, const DrawTransform& t) {
    if (c.Points.size() < 2 || c.Colour.A <= 0) return;
    const SDL_Color colour{Channel(c.Colour.R), Channel(c.Colour.G), Channel(c.Colour.B), Channel(c.Colour.A)};
    const float width = c.Width * t.Scale;
    if (width <= 1.5f) {
        _points.clear();
        for (Vec2 p : c.Points) {
            Vec2 q = t.Point(p);
            _points.push_back({q.X, q.Y});
        }
        if (c.Closed) _points.push_back(_points.front());
        SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(&_renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderDrawLinesF(&_renderer, _points.data(), static_cast<int>(_points.size()));
        return;
    }
    // Thick lines: a quad per segment, lengthened by half the width where segments meet so that joints
    // have no gaps.
    _vertices.clear();
    _indices.clear();
    const std::size_t n = c.Points.size();
    const std::size_t segments = c.Closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        Vec2 a = t.Point(c.Points[i]), b = t.Point(c.Points[(i + 1) % n]);
        Vec2 d = b - a;
        const float length = std::sqrt(d.SquaredLength());
        if (length <= 0) continue;
        const Vec2 along = d * (width / 2 / length);
        const Vec2 normal{-along.Y, along.X};
        if (c.Closed || i > 0) a = a - along;
        if (c.Closed || i + 1 < segments) b = b + along;
        const int base = static_cast<int>(_vertices.size());
        for (Vec2 p : {a + normal, a - normal, b + normal, b - normal})
            _vertices.push_back(SDL_Vertex{{p.X, p.Y}, colour, {0, 0}});
        for (int k : {0, 1, 2, 1, 3, 2}) _indices.push_back(base + k);
    }
    if (_vertices.empty()) return;
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
}

void SdlRenderer::PushClip(const PushClipCommand& c, const DrawTransform& t) {
    const Rect a = t.Area(c.Area);
    const int x0 = Round(a.X), y0 = Round(a.Y), x1 = Round(a.XMax()), y1 = Round(a.YMax());
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!_clips.empty()) {
        SDL_Rect common{};
        if (!SDL_IntersectRect(&clip, &_clips.back(), &common)) common = {clip.x, clip.y, 0, 0};
        clip = common;
    }
    _clips.push_back(clip);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (_clips.empty()) return;
    _clips.pop_back();
    ApplyClip();
}

// An empty clip is not handed to SDL (which would read it as "no clipping"); its commands are skipped.
void SdlRenderer::ApplyClip() {
    if (_clips.empty() || _clips.back().w <= 0 || _clips.back().h <= 0)
        SDL_RenderSetClipRect(&_renderer, nullptr);
    else
        SDL_RenderSetClipRect(&_renderer, &_clips.back());
}

}  // namespace precinct::platform
