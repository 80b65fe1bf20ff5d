// The window's render backend: keeps the UI frame that UiSystem submits and, when the window draws,
// paints the world layers and then that frame onto the renderer it is attached to.
//
// The UI submits during the late frame, before the window clears; so Submit only keeps the frame and
// Draw (from the window's draw hook) paints it. Until a renderer is attached (and after it is detached)
// frames are kept but not drawn.
#pragma once

#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/WorldView.h"
#include "platform/render_sdl/SdlRenderer.h"

namespace precinct::platform {

class SdlRenderBackend final : public IRenderBackend {
public:
    SdlRenderBackend(SdlRendererOptions options, ILog& log);

    // Textures belong to one renderer: attach it once it exists, detach before it is destroyed.
    // Throws RenderError when the font cannot be opened.
    void Attach(SDL_Renderer& renderer);
    void Detach() { _renderer.reset(); }
    SdlRenderer* Renderer() const { return _renderer.get(); }

    // World layers are drawn in the order added, under the UI. The layer must outlive its registration.
    void AddWorldLayer(const IWorldLayer& layer);
    void RemoveWorldLayer(const IWorldLayer& layer);

    void Submit(const DrawList& frame) override;
    const DrawList& LastFrame() const { return _frame; }
    std::uint64_t SubmittedFrames() const { return _submitted; }

    // Whether the next Draw would put anything new on screen: the UI frame or a world layer's commands
    // differ from what was painted last, or the picture was invalidated. The window skips drawing and
    // presenting otherwise.
    bool NeedsDraw();
    // The painted picture is gone (the window was exposed, resized, or its textures were reset).
    void Invalidate() { _invalid = true; }

    // Paints the world layers, then the last submitted UI frame, and ends the frame for the caches.
    // Does nothing when detached or when the output has no area; returns whether it drew.
    bool Draw();

private:
    SdlRendererOptions _options;
    ILog& _log;
    std::unique_ptr<SdlRenderer> _renderer;
    std::vector<const IWorldLayer*> _layers;
    DrawList _frame;
    // Each world layer's commands of this frame, and what was painted last (UI and world).
    std::vector<DrawList> _world;
    std::vector<DrawList> _paintedWorld;
    std::vector<OrthographicCamera> _cameras;
    std::vector<OrthographicCamera> _paintedCameras;
    DrawList _paintedFrame;
    bool _worldCollected = false;
    bool _invalid = true;
    std::uint64_t _submitted = 0;
};

}  // namespace precinct::platform
