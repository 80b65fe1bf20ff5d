// Draws draw lists onto one SDL_Renderer: the world through an orthographic camera, then the screen
// UI in pixels. Owns what belongs to that renderer: picture textures, the fonts and the rendered text.
//
//   SdlRenderer renderer(*sdl, {FindUiFont(), &resources}, log);
//   renderer.DrawWorld(cityCommands, camera);
//   renderer.DrawScreen(ui.LastFrame());
//   renderer.EndFrame();
//
// Colours are 0..1 per channel, drawn as 8-bit values with alpha blending; a clip rectangle is set
// for the commands up to its pop (an empty one hides them), and every list starts and ends unclipped.
//
// The software renderer pays per pixel, so with shortcuts on (the default) a list is drawn as it would
// look, not command by command: what later opaque rectangles and pictures cover is skipped (a covered
// fill is drawn only around the cover), a translucent fill over the opaque fill just under it is drawn
// as one opaque fill of the blended colour, a cached span that starts with an opaque fill of the whole
// output is kept in a texture and drawn again only when its commands or the output change, and a
// picture drawn scaled at the same size in consecutive frames is scaled once and copied unscaled.
#pragma once

#include <SDL.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/WorldView.h"
#include "platform/render_sdl/FontSet.h"
#include "platform/render_sdl/ImageCache.h"
#include "platform/render_sdl/TextCache.h"
#include "platform/resources/ResourceRoot.h"

namespace precinct::platform {

struct SdlRendererOptions {
    // The UI font (FindUiFont).
    std::filesystem::path FontFile;
    // Where picture paths are read; null: every picture draws as the placeholder.
    const ResourceRoot* Images = nullptr;
    TextCache::Options Text;
    // Off: every command is drawn as it comes (what the shortcuts are checked against).
    bool Shortcuts = true;

    // The game's own: the UI font found on this machine and pictures read from `images`.
    static SdlRendererOptions ForGame(const ResourceRoot& images);
};

// From draw-list coordinates to output pixels (y down).
struct DrawTransform {
    float Scale = 1;
    Vec2 Offset;
    // World lists have y up: flipped against the output height.
    bool FlipY = false;
    float OutputHeight = 0;

    bool operator==(const DrawTransform&) const = default;
    Vec2 Point(Vec2 p) const {
        Vec2 q = p * Scale + Offset;
        return FlipY ? Vec2{q.X, OutputHeight - q.Y} : q;
    }
    // The rectangle as output pixels, (X, Y) its top-left corner.
    Rect Area(const Rect& r) const {
        Vec2 corner = Point(FlipY ? Vec2{r.X, r.YMax()} : r.Min());
        return {corner.X, corner.Y, r.Width * Scale, r.Height * Scale};
    }
    static DrawTransform World(const OrthographicCamera& camera, Vec2 outputSize);
};

class SdlRenderer {
public:
    // Throws RenderError when the font cannot be read or opened.
    SdlRenderer(SDL_Renderer& renderer, const SdlRendererOptions& options, ILog& log);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer& Target() const { return _renderer; }
    // The output in pixels; 0 x 0 when SDL cannot tell.
    Vec2 OutputSize() const;

    // Commands in output pixels, y down (what the UI emits).
    void DrawScreen(const DrawList& list) { Draw(list, DrawTransform{}); }
    // Commands in world units, y up, through the camera over the whole output.
    void DrawWorld(const DrawList& list, const OrthographicCamera& camera) {
        Draw(list, DrawTransform::World(camera, OutputSize()));
    }
    void Draw(const DrawList& list, const DrawTransform& transform);
    // Ends a frame for the caches (see TextCache).
    void EndFrame();
    // Drops every texture, for when the renderer lost them (a device reset).
    void ReleaseTextures();

    TextCache::Stats TextStats() const { return _texts.GetStats(); }
    const ImageCache& Images() const { return _images; }

    // Pictures kept scaled to a drawn size, and cached spans whose texture was drawn again (for tests).
    std::size_t ScaledPictures() const { return _scaled.size(); }
    std::uint64_t LayerRedraws() const { return _layerRedraws; }

private:
    // What the pass over the whole list found for one command, in output pixels.
    struct Plan {
        SDL_Rect Bounds{};  // what it may touch, inside its clip and the output (empty: nothing)
        SDL_Rect Cover{};   // the largest later opaque area overlapping a fill (empty: none)
        int Depth = 0;      // clips in force before it
        bool Hidden = false;
    };
    struct Layer {
        UniqueTexture Texture;
        int Width = 0;
        int Height = 0;
        DrawTransform Transform;
        std::vector<DrawCommand> Commands;
    };
    struct SpanPlan {
        bool Cacheable = false;
        SDL_Rect Cover{};  // as Plan::Cover, for the span drawn as one opaque picture of the output
    };
    struct ScaledPicture {
        UniqueTexture Texture;
        std::uint64_t LastUsed = 0;
    };
    struct ScaledKey {
        SDL_Texture* Source;
        int Width;
        int Height;
        auto operator<=>(const ScaledKey&) const = default;
    };

    void PlanList(const DrawList& list, const DrawTransform& t);
    // Draws the span from its kept texture, drawing that again first when the span changed.
    void DrawLayer(const DrawList& list, const CachedSpan& span, const DrawTransform& t, const SDL_Rect& cover);
    void DrawOne(const DrawCommand& command, const DrawTransform& t, const Plan* plan);
    bool ClipHides() const { return !_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0); }
    SDL_Texture* ScaledCopy(SDL_Texture* source, int width, int height);
    void Fill(const RectCommand& c, const DrawTransform& t, const Plan* plan);
    void Sprite(const SpriteCommand& c, const DrawTransform& t);
    // Where the picture goes in output pixels (fitted when it keeps its aspect, whole pixels).
    SDL_FRect SpriteArea(const SpriteCommand& c, const ImageCache::Image& image, const DrawTransform& t) const;
    void Text(const TextCommand& c, const DrawTransform& t);
    void Lines(const LineCommand& c, const DrawTransform& t);
    void PushClip(const PushClipCommand& c, const DrawTransform& t);
    void PopClip();
    void ApplyClip();
    RenderedText RenderText(const TextKeyView& key);

    SDL_Renderer& _renderer;
    ILog& _log;
    FontSet _fonts;
    ImageCache _images;
    TextCache _texts;
    bool _shortcuts;
    std::vector<SDL_Rect> _clips;
    std::vector<Plan> _plan;
    std::vector<SpanPlan> _spanPlans;
    std::vector<SDL_Rect> _planClips;
    std::vector<SDL_Rect> _occluders;
    // The opaque fill drawn last and nothing since: a translucent fill inside it folds into one fill.
    bool _lastFillValid = false;
    SDL_Rect _lastFill{};
    SDL_Color _lastFillColour{};
    std::vector<Layer> _layers;
    std::size_t _layersThisFrame = 0;
    std::uint64_t _layerRedraws = 0;
    std::map<ScaledKey, ScaledPicture> _scaled;
    std::map<ScaledKey, std::uint64_t> _scaleSeen;  // drawn scaled at that size, in that frame
    std::uint64_t _frame = 0;
    std::vector<SDL_FPoint> _points;  // scratch buffers, kept between frames
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace precinct::platform
