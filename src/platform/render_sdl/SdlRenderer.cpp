/*
 * Paints draw lists onto an SDL renderer, either command by command or with shortcuts that give
 * the same picture for less work. With shortcuts on, a planning pass first finds what later opaque
 * areas hide; the drawing pass then skips or trims those commands and copies cached spans from
 * kept textures. Both passes work out clips and sprite areas through the same helpers, because the
 * plan is only right if they agree to the pixel. Several lists may be drawn in one frame, after
 * which EndFrame must be called once: it restarts the numbering of the kept layers and ages the
 * caches.
 */
#include "platform/render_sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/render_sdl/UiFont.h"

namespace precinct::platform {

SdlRendererOptions SdlRendererOptions::ForGame(const ResourceRoot& images) {
    SdlRendererOptions options;
    options.FontFile = FindUiFont();
    // Only the address is kept, so the resource root must outlive these options and the renderers
    // made from them.
    options.Images = &images;
    return options;
}

namespace {

// Opacity is judged on the rounded value: an alpha of 0.999 gives 254.7, so 255, and counts as
// opaque.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Alpha is left out, because text is rendered opaque and faded when it is drawn; one rendered text
// then serves every opacity.
std::uint32_t Rgb(Color c) {
    return (std::uint32_t{Channel(c.R)} << 16) | (std::uint32_t{Channel(c.G)} << 8) | std::uint32_t{Channel(c.B)};
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

// Whole pixels, with both edges rounded: SDL truncates position and size apart, which leaves one-pixel
// gaps between rectangles that meet at a fractional edge.
SDL_FRect Snapped(const Rect& a) {
    // For example, X = 10.4 with a width of 5.2 runs from 10 to round(15.6) = 16, so it is 6 wide,
    // and a neighbour that starts at 15.6 starts at 16 too.
    const float x0 = std::round(a.X), y0 = std::round(a.Y);
    return {x0, y0, std::round(a.XMax()) - x0, std::round(a.YMax()) - y0};
}

SDL_Rect Pixels(const SDL_FRect& r) {
    // The casts drop fractions, so this is exact only for areas that went through Snapped, as
    // those of the callers here do.
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

bool IsEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Common(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect c{};
    // Without an overlap the result is all zeros, which IsEmpty recognises.
    return SDL_IntersectRect(&a, &b, &c) ? c : SDL_Rect{};
}

bool Inside(const SDL_Rect& a, const SDL_Rect& b) {
    // Shared edges count as inside, so an area lies inside itself.
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

// Widened before multiplying, so that large sides do not overflow an int.
long long AreaOf(const SDL_Rect& r) { return IsEmpty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

// a without b: up to four rectangles (above, below, left, right of the common part).
int Subtract(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect (&out)[4]) {
    // The pieces never overlap, so a translucent fill drawn in pieces does not blend twice. Taking
    // 40 x 50 at (20, 30) out of 100 x 100 at the origin leaves 100 x 30 above, 100 x 20 below, 20
    // x 50 to the left and 40 x 50 to the right.
    const SDL_Rect c = Common(a, b);
    if (IsEmpty(c)) {
        out[0] = a;
        return 1;
    }
    int n = 0;
    auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) out[n++] = {x, y, w, h};
    };
    add(a.x, a.y, a.w, c.y - a.y);
    add(a.x, c.y + c.h, a.w, a.y + a.h - (c.y + c.h));
    add(a.x, c.y, c.x - a.x, c.h);
    add(c.x + c.w, c.y, a.x + a.w - (c.x + c.w), c.h);
    return n;
}

// The later opaque area that overlaps r the most (empty: none does).
SDL_Rect LargestCover(const SDL_Rect& r, const std::vector<SDL_Rect>& occluders) {
    // One area is chosen, not the union, because Subtract can take out a single rectangle. On a
    // tie the first in the list stays.
    SDL_Rect best{};
    long long bestArea = 0;
    for (const SDL_Rect& o : occluders)
        if (const long long a = AreaOf(Common(r, o)); a > bestArea) best = o, bestArea = a;
    return best;
}

// What a translucent fill makes of an opaque pixel, as the software renderer blends (8-bit, truncating).
Uint8 Blend(Uint8 source, Uint8 alpha, Uint8 under) {
    // Both terms are cut to whole numbers separately: source 200 at alpha 128 over 100 gives 100 +
    // 49 = 149. The first is at most alpha and the second at most 255 - alpha, so the sum fits a
    // byte.
    const unsigned premultiplied = unsigned{source} * alpha / 255;
    return static_cast<Uint8>(premultiplied + (255u - alpha) * under / 255);
}

// The clip a push sets: its area in whole pixels, inside the enclosing clip.
SDL_Rect ClipArea(const PushClipCommand& c, const DrawTransform& t, const std::vector<SDL_Rect>& enclosing) {
    // Both the planning and the drawing pass call this, each with its own stack, so that their
    // clips are the same. An area outside the enclosing clip becomes a clip of zero size, and
    // whatever is nested in it is empty as well.
    const Rect a = t.Area(c.Area);
    const int x0 = Round(a.X), y0 = Round(a.Y), x1 = Round(a.XMax()), y1 = Round(a.YMax());
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!enclosing.empty()) {
        SDL_Rect common{};
        if (!SDL_IntersectRect(&clip, &enclosing.back(), &common)) common = {clip.x, clip.y, 0, 0};
        clip = common;
    }
    return clip;
}

// Occluders smaller than this are not worth testing every earlier command against.
constexpr long long MinOccluderArea = 1024;
// Bounds the planning cost per command. Leaving an occluder out is harmless: something hidden is
// merely drawn.
constexpr std::size_t MaxOccluders = 64;
// Pictures kept scaled: no larger than this share of the output, at most this many, dropped when unused.
constexpr int ScaledPictureShare = 4;
// When the store is full, further sizes are drawn directly until idle ones have been dropped.
constexpr std::size_t MaxScaledPictures = 512;
constexpr std::uint64_t ScaledPictureIdleFrames = 120;

// Joins lambdas into one callable for std::visit, which then picks the one that takes the
// command's type. A command type without a lambda does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A text that cannot be measured counts as zero wide, so it never forces a line break.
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

// Fills lines greedily, measuring the whole candidate line each time and not adding up word
// widths. With a wrap width of 100, a line of 70 that would grow to 110 with the next word is
// closed, and the word starts a new one. A wrap width of 0 keeps only the breaks already in the
// text.
BrokenText BreakAtSpaces(TTF_Font* font, std::string_view text, int wrapWidth) {
    BrokenText out;
    auto addLine = [&](const std::string& line) {
        if (out.Lines++ > 0) out.Text += '\n';
        out.Text += line;
        out.Width = std::max(out.Width, TextWidth(font, line));
    };
    std::size_t start = 0;
    // The comparison includes the end, so an empty text still gives one line and a trailing break
    // gives an empty last line. When find has no match, min turns its result into the text's size,
    // and the step past it ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t pos = 0;
        while (pos <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
            const std::string word(paragraph.substr(pos, space - pos));
            std::string candidate = line.empty() ? word : line + " " + word;
            // A line that is still empty takes its word whatever the width; this is what puts an
            // overlong word on its own line.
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
    // World points are scaled first and then shifted, so the offset must bring the scaled camera
    // position to the centre. With an 800 x 600 output and an orthographic size of 5, the scale is
    // 60; a camera at (2, 1) gives the offset (400 - 120, 300 - 60) = (280, 240), and that point
    // lands on (400, 300).
    t.Scale = k;
    t.Offset = outputSize / 2 - camera.Position * k;
    t.FlipY = true;
    t.OutputHeight = outputSize.Y;
    return t;
}

// Reading the font may throw RenderError, in which case no renderer comes into being. The SDL
// renderer is kept by reference and the caches create their textures on it, so it must outlive
// this object.
SdlRenderer::SdlRenderer(SDL_Renderer& renderer, const SdlRendererOptions& options, ILog& log)
    : _renderer(renderer),
      _log(log),
      _fonts(options.FontFile),
      _images(renderer, options.Images, log),
      _texts(options.Text),
      _shortcuts(options.Shortcuts) {}

Vec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    // On failure the size is zero, which callers can treat as an output without area.
    if (SDL_GetRendererOutputSize(&_renderer, &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::ReleaseTextures() {
    _texts.Clear();
    _layers.clear();
    // The scaled copies are keyed by the address of their source texture, so they must not survive
    // the images: a new picture could get an old address and be drawn with the wrong copy.
    _scaled.clear();
    _scaleSeen.clear();
    _images.Clear();
}

void SdlRenderer::EndFrame() {
    _texts.EndFrame();
    // Layers are matched to cached spans by their order within the frame, so the count starts
    // again here.
    _layersThisFrame = 0;
    ++_frame;
    // A copy last used in frame 10 stays through frame 130 and is dropped when the counter reaches
    // 131.
    std::erase_if(_scaled, [&](const auto& e) { return e.second.LastUsed + ScaledPictureIdleFrames < _frame; });
    // Only sizes seen in the frame just finished stay, because ScaledCopy asks about nothing
    // older.
    std::erase_if(_scaleSeen, [&](const auto& e) { return e.second + 1 < _frame; });
}

void SdlRenderer::Draw(const DrawList& list, const DrawTransform& transform) {
    const auto& commands = list.Commands();
    const auto& spans = list.CachedSpans();
    // Fills the plans that the loop below reads by command and span index. They belong to this
    // list and transform alone, and the next call overwrites them.
    if (_shortcuts) PlanList(list, transform);
    _clips.clear();
    ApplyClip();
    // What an earlier list painted last is not part of this plan, so no veil may be folded into
    // it.
    _lastFillValid = false;
    std::size_t nextSpan = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        while (_shortcuts && nextSpan < spans.size() && spans[nextSpan].First < i) ++nextSpan;
        // A span that cannot be cached falls through, and its commands are drawn one by one with
        // their own plans.
        if (_shortcuts && nextSpan < spans.size() && spans[nextSpan].First == i && _spanPlans[nextSpan].Cacheable) {
            DrawLayer(list, spans[nextSpan], transform, _spanPlans[nextSpan].Cover);
            // The loop adds the last step: a span of 5 starting at 10 sets i to 14, and the next
            // command is 15. A cacheable span is never empty, so the subtraction cannot wrap.
            i += spans[nextSpan].Count - 1;
            continue;
        }
        DrawOne(commands[i], transform, _shortcuts ? &_plan[i] : nullptr);
    }
    if (!_clips.empty()) {  // an unbalanced list must not clip what is drawn after it
        _clips.clear();
        ApplyClip();
    }
}

void SdlRenderer::DrawOne(const DrawCommand& command, const DrawTransform& t, const Plan* plan) {
    // Clip commands run even when nothing inside them is visible, which keeps the stack in step
    // with the list. Whatever is drawn besides a fill, and each change of clip, forgets the last
    // fill, since a later veil may then lie over more than that one colour. A skipped command
    // paints nothing and leaves the record alone.
    std::visit(Overloaded{
                   [&](const PushClipCommand& c) {
                       PushClip(c, t);
                       _lastFillValid = false;
                   },
                   [&](const PopClipCommand&) {
                       PopClip();
                       _lastFillValid = false;
                   },
                   [&](const RectCommand& c) {
                       if (!ClipHides() && !(plan && plan->Hidden)) Fill(c, t, plan);
                   },
                   [&](const SpriteCommand& c) {
                       if (ClipHides() || (plan && plan->Hidden)) return;
                       Sprite(c, t);
                       _lastFillValid = false;
                   },
                   [&](const TextCommand& c) {
                       if (ClipHides() || (plan && plan->Hidden)) return;
                       Text(c, t);
                       _lastFillValid = false;
                   },
                   [&](const LineCommand& c) {
                       if (ClipHides() || (plan && plan->Hidden)) return;
                       Lines(c, t);
                       _lastFillValid = false;
                   },
               },
               command);
}

// Forward: each command's bounds inside its clip and whether it is opaque there; backward: what the
// opaque areas after a command cover of it.
void SdlRenderer::PlanList(const DrawList& list, const DrawTransform& t) {
    const auto& commands = list.Commands();
    const Vec2 output = OutputSize();
    const SDL_Rect screen{0, 0, static_cast<int>(output.X), static_cast<int>(output.Y)};
    _plan.resize(commands.size());
    _occluders.clear();
    _planClips.clear();
    // The opaque part of each command goes into Cover until the backward pass, which reads it once.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        Plan& plan = _plan[i];
        plan = Plan{};
        // The depth is the number of clips open before this command takes effect; the span check
        // below relies on that.
        plan.Depth = static_cast<int>(_planClips.size());
        const SDL_Rect clip = _planClips.empty() ? screen : Common(_planClips.back(), screen);
        std::visit(Overloaded{
                       [&](const PushClipCommand& c) { _planClips.push_back(ClipArea(c, t, _planClips)); },
                       [&](const PopClipCommand&) {
                           // A pop without a push is ignored, just as it is while drawing, so that
                           // both stacks stay alike.
                           if (!_planClips.empty()) _planClips.pop_back();
                       },
                       [&](const RectCommand& c) {
                           if (c.Fill.A <= 0) return;
                           // An area outside the clip or the screen becomes empty here, and the
                           // backward pass marks it hidden.
                           plan.Bounds = Common(Pixels(Snapped(t.Area(c.Area))), clip);
                           if (Channel(c.Fill.A) == 255) plan.Cover = plan.Bounds;
                       },
                       [&](const SpriteCommand& c) {
                           if (c.Tint.A <= 0) return;
                           // A picture's first use is usually here: planning needs its size and
                           // opacity, so it is loaded before drawing starts.
                           const ImageCache::Image& image = _images.Get(c.Path);
                           if (!image.Texture) return;
                           const SDL_FRect dst = SpriteArea(c, image, t);
                           plan.Bounds = Common(Pixels(dst), clip);
                           // A picture larger than the output is drawn by Sprite through a cut
                           // with fractional edges, so it is not counted on to hide what lies
                           // under it.
                           const bool large = dst.w * dst.h > output.X * output.Y;
                           if (image.Opaque && Channel(c.Tint.A) == 255 && !large) plan.Cover = plan.Bounds;
                       },
                       [&](const TextCommand& c) {
                           // A word wider than its box stands out of it: only the clip bounds a text.
                           if (!c.Text.empty() && c.Colour.A > 0) plan.Bounds = clip;
                       },
                       [&](const LineCommand& c) {
                           if (c.Points.size() < 2 || c.Colour.A <= 0) return;
                           Vec2 lo = t.Point(c.Points.front()), hi = lo;
                           for (Vec2 p : c.Points) {
                               const Vec2 q = t.Point(p);
                               lo = {std::min(lo.X, q.X), std::min(lo.Y, q.Y)};
                               hi = {std::max(hi.X, q.X), std::max(hi.Y, q.Y)};
                           }
                           const float pad = std::max(c.Width * t.Scale, 1.0f) + 2;
                           const int x0 = static_cast<int>(std::floor(lo.X - pad));
                           const int y0 = static_cast<int>(std::floor(lo.Y - pad));
                           const int x1 = static_cast<int>(std::ceil(hi.X + pad));
                           const int y1 = static_cast<int>(std::ceil(hi.Y + pad));
                           plan.Bounds = Common({x0, y0, x1 - x0, y1 - y0}, clip);
                       },
                   },
                   commands[i]);
    }
    const auto& spans = list.CachedSpans();
    _spanPlans.assign(spans.size(), SpanPlan{});
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const CachedSpan& span = spans[s];
        // A kept span must start outside any clip, because its picture is drawn and copied
        // unclipped.
        if (span.Count == 0 || span.First + span.Count > commands.size() || _plan[span.First].Depth != 0) continue;
        const auto* first = std::get_if<RectCommand>(&commands[span.First]);
        // The first command must cover the whole screen opaquely. It then overwrites what the kept
        // texture held before, and the finished picture can be copied without blending.
        if (!first || Channel(first->Fill.A) != 255 || !Inside(screen, Pixels(Snapped(t.Area(first->Area))))) continue;
        const std::size_t end = span.First + span.Count;
        // Clips opened inside must be closed again by the end, or skipping the span would lose a
        // clip that later commands need. At the end of the list there is no next command to ask,
        // so the remaining stack tells.
        _spanPlans[s].Cacheable = (end == commands.size() ? _planClips.size() : std::size_t(_plan[end].Depth)) == 0;
    }
    std::size_t span = spans.size();
    for (std::size_t k = commands.size(); k-- > 0;) {
        Plan& plan = _plan[k];
        // The opaque area is taken out first, because from here on Cover means the part of this
        // command that later ones hide.
        const SDL_Rect opaque = plan.Cover;
        plan.Cover = {};
        while (span > 0 && spans[span - 1].First > k) --span;
        const bool inSpan =
            span > 0 && k < spans[span - 1].First + spans[span - 1].Count && _spanPlans[span - 1].Cacheable;
        // Commands inside a kept span get no marks of their own, since DrawLayer draws them
        // without a plan.
        if (inSpan) {
            // Drawn as one opaque picture of the whole output, which covers all before it.
            if (k == spans[span - 1].First) {
                // Going backward, the span's first command is reached last. The cover is looked up
                // before the span's own area joins the occluders, or the span would hide itself.
                _spanPlans[span - 1].Cover = LargestCover(screen, _occluders);
                if (_occluders.size() < MaxOccluders) _occluders.push_back(screen);
            }
            continue;
        }
        if (IsEmpty(plan.Bounds)) {
            // Clip commands have no bounds but must still run, so they are never hidden.
            plan.Hidden = !std::holds_alternative<PushClipCommand>(commands[k]) &&
                          !std::holds_alternative<PopClipCommand>(commands[k]);
            continue;
        }
        // A single occluder has to cover the whole command; two that cover it only together do not
        // count.
        for (const SDL_Rect& o : _occluders)
            if (Inside(plan.Bounds, o)) {
                plan.Hidden = true;
                break;
            }
        // A hidden command adds no occluder: its area already lies inside one.
        if (plan.Hidden) continue;
        // Fills alone can be drawn in pieces, so other commands are drawn whole or not at all. The
        // lookup comes before this fill's own area is added.
        if (std::holds_alternative<RectCommand>(commands[k])) plan.Cover = LargestCover(plan.Bounds, _occluders);
        if (AreaOf(opaque) >= MinOccluderArea && _occluders.size() < MaxOccluders) _occluders.push_back(opaque);
    }
}

void SdlRenderer::DrawLayer(const DrawList& list, const CachedSpan& span, const DrawTransform& t,
                            const SDL_Rect& cover) {
    const Vec2 output = OutputSize();
    const int w = static_cast<int>(output.X), h = static_cast<int>(output.Y);
    const auto first = list.Commands().begin() + static_cast<std::ptrdiff_t>(span.First);
    const auto last = first + static_cast<std::ptrdiff_t>(span.Count);
    if (_layers.size() <= _layersThisFrame) _layers.emplace_back();
    // The nth cached span of a frame gets the nth layer. If spans change places, the comparison
    // below fails and the layers are drawn again.
    Layer& layer = _layers[_layersThisFrame++];
    if (!layer.Texture || layer.Width != w || layer.Height != h) {
        // A new layer has no commands, so it cannot pass for up to date.
        layer = Layer{};
        layer.Texture.reset(SDL_CreateTexture(&_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        layer.Width = w, layer.Height = h;
    }
    // Contents are compared, not positions in the list, so a span that only moved to another index
    // keeps its picture.
    const bool same = layer.Transform == t && std::equal(first, last, layer.Commands.begin(), layer.Commands.end());
    if (!same) {
        if (!layer.Texture || SDL_SetRenderTarget(&_renderer, layer.Texture.get()) != 0) {
            // No texture to keep it in: drawn as it comes.
            layer = Layer{};
            for (auto it = first; it != last; ++it) DrawOne(*it, t, nullptr);
            return;
        }
        _clips.clear();
        ApplyClip();
        _lastFillValid = false;
        // Drawn without a plan: what later commands cover may change while this picture is kept,
        // so it must be complete.
        for (auto it = first; it != last; ++it) DrawOne(*it, t, nullptr);
        _clips.clear();
        SDL_SetRenderTarget(&_renderer, nullptr);
        // The clip is set on the current target, so it is applied again after each switch.
        ApplyClip();
        // Recorded once the drawing is done, as what the next frame is compared with.
        layer.Commands.assign(first, last);
        layer.Transform = t;
        ++_layerRedraws;
    }
    SDL_SetTextureBlendMode(layer.Texture.get(), SDL_BLENDMODE_NONE);
    SDL_Rect pieces[4];
    const int n = Subtract({0, 0, w, h}, cover, pieces);
    // Source and destination are the same rectangle, since the layer is as large as the output.
    // Parts under the later cover are left out; with an empty cover the one piece is everything.
    for (int i = 0; i < n; ++i) SDL_RenderCopy(&_renderer, layer.Texture.get(), &pieces[i], &pieces[i]);
    _lastFillValid = false;
}

void SdlRenderer::Fill(const RectCommand& c, const DrawTransform& t, const Plan* plan) {
    if (c.Fill.A <= 0) return;
    const SDL_FRect r = Snapped(t.Area(c.Area));
    if (r.w <= 0 || r.h <= 0) return;
    const Uint8 alpha = Channel(c.Fill.A);
    SDL_Color colour{Channel(c.Fill.R), Channel(c.Fill.G), Channel(c.Fill.B), alpha};
    // A veil over the one opaque fill under it (and nothing else) is that fill in the blended colour.
    const bool fold = plan && alpha < 255 && _lastFillValid && Inside(plan->Bounds, _lastFill);
    if (fold)
        colour = {Blend(colour.r, alpha, _lastFillColour.r), Blend(colour.g, alpha, _lastFillColour.g),
                  Blend(colour.b, alpha, _lastFillColour.b), 255};
    // An opaque fill is a plain copy: the software renderer's blending would only cost time.
    SDL_SetRenderDrawBlendMode(&_renderer, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&_renderer, colour.r, colour.g, colour.b, colour.a);
    // An 800 x 600 fill whose left 400 columns are covered later is drawn as one piece of 400 x
    // 600 at x = 400.
    if (plan && !IsEmpty(plan->Cover)) {
        SDL_Rect pieces[4];
        const int n = Subtract(Pixels(r), plan->Cover, pieces);
        SDL_RenderFillRects(&_renderer, pieces, n);
    } else {
        SDL_RenderFillRectF(&_renderer, &r);
    }
    if (!plan || colour.a != 255) {
        // After a blended fill, or without a plan, the colour now on screen is not known.
        _lastFillValid = false;
    } else if (!fold || (plan->Bounds.x == _lastFill.x && plan->Bounds.y == _lastFill.y &&
                         plan->Bounds.w == _lastFill.w && plan->Bounds.h == _lastFill.h)) {
        // An opaque fill starts a new record. A veil folded over exactly the same area renews it
        // in the blended colour, so a second one can fold too: 100 becomes 49 and then 24.
        _lastFillValid = true;
        _lastFill = plan->Bounds;
        _lastFillColour = colour;
    } else {
        _lastFillValid = false;  // the fill under it is no longer of one colour
    }
}

SDL_FRect SdlRenderer::SpriteArea(const SpriteCommand& c, const ImageCache::Image& image,
                                  const DrawTransform& t) const {
    Rect a = t.Area(c.Area);
    // The smaller of the two ratios fits both sides: a 200 x 100 picture in a 100 x 100 area is
    // scaled by 0.5 to 100 x 50 and moved down 25 to the middle. A missing picture fills the whole
    // area, since its checker has no aspect worth keeping.
    if (c.PreserveAspect && !image.Missing && image.Width > 0 && image.Height > 0 && a.Width > 0 && a.Height > 0) {
        const float k =
            std::min(a.Width / static_cast<float>(image.Width), a.Height / static_cast<float>(image.Height));
        const float w = static_cast<float>(image.Width) * k, h = static_cast<float>(image.Height) * k;
        a = {a.X + (a.Width - w) / 2, a.Y + (a.Height - h) / 2, w, h};
    }
    return Snapped(a);
}

// The picture scaled to width x height once it was drawn at that size in the frame before (a tween that
// scales it every frame keeps the direct path); null when it is not kept.
SDL_Texture* SdlRenderer::ScaledCopy(SDL_Texture* source, int width, int height) {
    const ScaledKey key{source, width, height};
    if (auto it = _scaled.find(key); it != _scaled.end()) {
        it->second.LastUsed = _frame;
        return it->second.Texture.get();
    }
    auto [seen, fresh] = _scaleSeen.try_emplace(key, _frame);
    // A second draw in the same frame does not count. A picture drawn at one size in frames 10 and
    // 11 gets its copy in frame 11.
    const bool again = !fresh && seen->second + 1 == _frame;
    seen->second = _frame;
    if (!again || _scaled.size() >= MaxScaledPictures) return nullptr;
    UniqueTexture scaled(
        SDL_CreateTexture(&_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    SDL_Texture* target = SDL_GetRenderTarget(&_renderer);  // a cached span may be being drawn
    if (!scaled || SDL_SetRenderTarget(&_renderer, scaled.get()) != 0) return nullptr;
    // The same scaling the direct copy does, without the tint, blending or clip: copied as it is.
    SDL_RenderSetClipRect(&_renderer, nullptr);
    // These settings stay on the source texture. Sprite sets all three again on whichever texture
    // it draws, so they do not leak, and one untinted copy serves every tint.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, width, height};
    SDL_RenderCopy(&_renderer, source, nullptr, &whole);
    // Back to the earlier target, which may be a layer; the clip was switched off for the copy and
    // has to follow.
    SDL_SetRenderTarget(&_renderer, target);
    ApplyClip();
    SDL_SetTextureBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
    // Taken before the owner moves into the map, which empties the local handle.
    SDL_Texture* texture = scaled.get();
    _scaled.emplace(key, ScaledPicture{std::move(scaled), _frame});
    return texture;
}

void SdlRenderer::Sprite(const SpriteCommand& c, const DrawTransform& t) {
    if (c.Tint.A <= 0) return;
    const ImageCache::Image& image = _images.Get(c.Path);
    if (!image.Texture) return;
    const SDL_FRect dst = SpriteArea(c, image, t);
    if (dst.w <= 0 || dst.h <= 0) return;
    const Vec2 output = OutputSize();
    const bool large = dst.w * dst.h > output.X * output.Y;
    SDL_Texture* texture = image.Texture;
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    // A copy is worth keeping only when the size differs from the picture's own and stays within a
    // quarter of the output: for 1920 x 1080 that is 518400 pixels, or 720 x 720.
    if (_shortcuts && !image.Missing && !large && (w != image.Width || h != image.Height) &&
        static_cast<float>(w) * static_cast<float>(h) * ScaledPictureShare <= output.X * output.Y)
        if (SDL_Texture* scaled = ScaledCopy(image.Texture, w, h)) texture = scaled;
    // The placeholder keeps its own colours: a tint must not make a missing picture look intended.
    if (image.Missing)
        SDL_SetTextureColorMod(texture, 255, 255, 255);
    else
        SDL_SetTextureColorMod(texture, Channel(c.Tint.R), Channel(c.Tint.G), Channel(c.Tint.B));
    const Uint8 alpha = Channel(c.Tint.A);
    SDL_SetTextureAlphaMod(texture, alpha);
    // The tint's alpha matters as well as the picture's: even an opaque picture needs blending
    // once it is faded.
    SDL_SetTextureBlendMode(texture, image.Opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A picture larger than the output (a backdrop seen close up) is cut to whole texels around the part
    // in view: SDL's software renderer scales through a surface as large as the destination.
    if (!large || image.Width <= 0 || image.Height <= 0 || output.X <= 0 || output.Y <= 0) {
        SDL_RenderCopyF(&_renderer, texture, nullptr, &dst);
        return;
    }
    const float perPixelX = static_cast<float>(image.Width) / dst.w;
    const float perPixelY = static_cast<float>(image.Height) / dst.h;
    // Gives the range of texels that touches the visible stretch, rounded outward and kept within
    // the picture. For 128 texels drawn 1024 pixels wide from x = -100 on an output 800 wide, 12.5
    // and 112.5 become 12 and 113.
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
    // The destination is worked out back from the whole texels, so the scale stays that of the
    // full picture. In the same example it runs from -4 to 804, slightly past both edges.
    const SDL_FRect cut{dst.x + static_cast<float>(x0) / perPixelX, dst.y + static_cast<float>(y0) / perPixelY,
                        static_cast<float>(x1 - x0) / perPixelX, static_cast<float>(y1 - y0) / perPixelY};
    SDL_RenderCopyF(&_renderer, image.Texture, &src, &cut);
}

RenderedText SdlRenderer::RenderText(const TextKeyView& key) {
    // The empty result has no texture, and Text draws nothing for it.
    auto failed = [&](const std::string& what) {
        _log.Warning("[Render]: the text \"" + std::string(key.Text) + "\" cannot be drawn: " + SdlFailure(what));
        return RenderedText{};
    };
    // Best fit: the largest size from the asked one down to the minimum whose lines fit the box.
    TTF_Font* font = nullptr;
    BrokenText broken;
    // A minimum above the asked size is lowered to it, so the loop runs at least once and always
    // sets the font. Without a minimum only the asked size is tried.
    const int smallest = key.MinPixelSize > 0 ? std::min(key.MinPixelSize, key.PixelSize) : key.PixelSize;
    for (int size = key.PixelSize; size >= smallest; --size) {
        font = _fonts.At(size);
        if (!font) return failed("no font at " + std::to_string(size) + " px");
        broken = BreakAtSpaces(font, key.Text, key.WrapWidth);
        // Three lines with a line skip of 24 need 72 pixels and do not fit a box of 60. If no size
        // fits, the loop ends with the smallest one, and the text is drawn at that size even so.
        const bool fits = (key.WrapWidth <= 0 || broken.Width <= key.WrapWidth) &&
                          (key.BoxHeight <= 0 || broken.Lines * TTF_FontLineSkip(font) <= key.BoxHeight);
        if (fits) break;
    }
    // The alignment stays on the font, which texts of the same size share, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(font, key.LineAlign);
    // Each cast keeps the low 8 bits, undoing the packing in Rgb. The colour is opaque because
    // Text applies the alpha to the texture.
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
    // The enum runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 means right and 5 /
    // 3 = 1 means middle.
    const int horizontal = alignment % 3, vertical = alignment / 3;
    // An area less than a pixel wide sets no wrap width, so the text breaks only where it already
    // has line breaks.
    const int wrap = a.Width >= 1 ? static_cast<int>(std::ceil(a.Width)) : 0;
    const bool bestFit = c.MinFontSize > 0;
    const int minimum =
        bestFit ? std::clamp(Round(c.MinFontSize * t.Scale), FontSet::MinPixelSize, FontSet::MaxPixelSize) : 0;
    const int boxHeight = bestFit ? static_cast<int>(std::ceil(a.Height)) : 0;
    // The key holds all that shapes the rendered picture. Position and alpha are left out, so
    // moving or fading a text does not ask for a new rendering.
    const TextKeyView key{c.Text, size, Rgb(c.Colour), wrap, horizontal, minimum, boxHeight};
    const RenderedText& text = _texts.Get(key, [&] { return RenderText(key); });
    if (!text.Texture) return;
    // The alignment of 0, 1 or 2 takes none, half or all of the free space: a text 120 wide
    // centred in 200 starts 40 in. When the text is wider than the area the space is negative, and
    // a centred text stands out equally on both sides.
    const float x = a.X + (a.Width - static_cast<float>(text.Width)) * static_cast<float>(horizontal) / 2;
    const float y = a.Y + (a.Height - static_cast<float>(text.Height)) * static_cast<float>(vertical) / 2;
    // Drawn at its own size on whole pixels, so the glyphs are not scaled.
    const SDL_Rect dst{Round(x), Round(y), text.Width, text.Height};
    SDL_SetTextureAlphaMod(text.Texture.get(), Channel(c.Colour.A));
    SDL_RenderCopy(&_renderer, text.Texture.get(), nullptr, &dst);
}

void SdlRenderer::Lines(const LineCommand& c, const DrawTransform& t) {
    if (c.Points.size() < 2 || c.Colour.A <= 0) return;
    const SDL_Color colour{Channel(c.Colour.R), Channel(c.Colour.G), Channel(c.Colour.B), Channel(c.Colour.A)};
    const float width = c.Width * t.Scale;
    // The width is judged after scaling, so a world line may change between the two ways of
    // drawing as the camera zooms.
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
    // Four points make three segments when open and four when closed; the modulo below leads the
    // last one back to the first point.
    const std::size_t segments = c.Closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        Vec2 a = t.Point(c.Points[i]), b = t.Point(c.Points[(i + 1) % n]);
        Vec2 d = b - a;
        const float length = std::sqrt(d.SquaredLength());
        // Two equal points in a row have no direction, and dividing by their distance would spoil
        // the vertices.
        if (length <= 0) continue;
        // Both vectors are half the width long: a segment along (10, 0) with a width of 4 gives
        // along = (2, 0) and normal = (0, 2), so the quad is 4 pixels thick.
        const Vec2 along = d * (width / 2 / length);
        const Vec2 normal{-along.Y, along.X};
        // The free ends of an open line are not lengthened, so it stops at its first and last
        // point.
        if (c.Closed || i > 0) a = a - along;
        if (c.Closed || i + 1 < segments) b = b + along;
        const int base = static_cast<int>(_vertices.size());
        for (Vec2 p : {a + normal, a - normal, b + normal, b - normal})
            _vertices.push_back(SDL_Vertex{{p.X, p.Y}, colour, {0, 0}});
        // Two triangles that share the edge between corners 1 and 2; base shifts them to this
        // segment's four vertices.
        for (int k : {0, 1, 2, 1, 3, 2}) _indices.push_back(base + k);
    }
    if (_vertices.empty()) return;
    SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
}

void SdlRenderer::PushClip(const PushClipCommand& c, const DrawTransform& t) {
    // An empty clip is pushed as well, so that its pop takes away this one and not the enclosing
    // clip.
    _clips.push_back(ClipArea(c, t, _clips));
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
