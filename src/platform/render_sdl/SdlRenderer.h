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
#pragma once

#include <SDL.h>

#include <cstddef>
#include <filesystem>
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
};

// From draw-list coordinates to output pixels (y down).
struct DrawTransform {
    float Scale = 1;
    Vec2 Offset;
    // World lists have y up: flipped against the output height.
    bool FlipY = false;
    float OutputHeight = 0;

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
    void EndFrame() { _texts.EndFrame(); }
    // Drops every texture, for when the renderer lost them (a device reset).
    void ReleaseTextures();

    TextCache::Stats TextStats() const { return _texts.GetStats(); }
    const ImageCache& Images() const { return _images; }

private:
    void Fill(const RectCommand& c, const DrawTransform& t);
    void Sprite(const SpriteCommand& c, const DrawTransform& t);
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
    std::vector<SDL_Rect> _clips;
    std::vector<SDL_FPoint> _points;  // scratch buffers, kept between frames
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace precinct::platform
