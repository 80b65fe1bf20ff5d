#include "platform/render_sdl/SdlRenderBackend.h"

#include <algorithm>

namespace precinct::platform {

SdlRenderBackend::SdlRenderBackend(SdlRendererOptions options, ILog& log) : _options(std::move(options)), _log(log) {}

void SdlRenderBackend::Attach(SDL_Renderer& renderer) {
    _renderer.reset();
    _renderer = std::make_unique<SdlRenderer>(renderer, _options, _log);
}

void SdlRenderBackend::AddWorldLayer(const IWorldLayer& layer) {
    if (std::find(_layers.begin(), _layers.end(), &layer) == _layers.end()) _layers.push_back(&layer);
}

void SdlRenderBackend::RemoveWorldLayer(const IWorldLayer& layer) { std::erase(_layers, &layer); }

void SdlRenderBackend::Submit(const DrawList& frame) {
    _frame = frame;  // copy-assigning reuses the kept commands' storage
    ++_submitted;
}

bool SdlRenderBackend::Draw() {
    if (!_renderer) return false;
    const Vec2 output = _renderer->OutputSize();
    if (output.X <= 0 || output.Y <= 0) return false;
    for (const IWorldLayer* layer : std::vector<const IWorldLayer*>(_layers)) {
        _world.Clear();
        layer->DrawWorld(_world);
        _renderer->DrawWorld(_world, layer->Camera());
    }
    _renderer->DrawScreen(_frame);
    _renderer->EndFrame();
    return true;
}

}  // namespace precinct::platform
