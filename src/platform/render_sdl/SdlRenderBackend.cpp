/*
 * Holds the latest UI frame and the world layers' commands, and compares them with copies of what
 * was painted last to tell whether a new picture is needed. NeedsDraw collects the world, and Draw
 * uses that collection once, or collects for itself when there is none.
 */
#include "platform/render_sdl/SdlRenderBackend.h"

#include <algorithm>

namespace precinct::platform {

SdlRenderBackend::SdlRenderBackend(SdlRendererOptions options, ILog& log) : _options(std::move(options)), _log(log) {}

void SdlRenderBackend::Attach(SDL_Renderer& renderer) {
    // The old renderer goes first, so if building the new one throws, the backend is left
    // detached.
    _renderer.reset();
    _renderer = std::make_unique<SdlRenderer>(renderer, _options, _log);
    _invalid = true;
}

void SdlRenderBackend::AddWorldLayer(const IWorldLayer& layer) {
    if (std::find(_layers.begin(), _layers.end(), &layer) == _layers.end()) _layers.push_back(&layer);
    _invalid = true;
    // The collected lists match the layers by index, so a changed set must be collected again
    // before Draw.
    _worldCollected = false;
}

void SdlRenderBackend::RemoveWorldLayer(const IWorldLayer& layer) {
    std::erase(_layers, &layer);
    _invalid = true;
    _worldCollected = false;
}

bool SdlRenderBackend::NeedsDraw() {
    // The world lists are collected once a frame and kept for Draw; their storage is reused.
    _world.resize(_layers.size());
    _cameras.resize(_layers.size());
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        _world[i].Clear();
        _layers[i]->DrawWorld(_world[i]);
        _cameras[i] = _layers[i]->Camera();
    }
    _worldCollected = true;
    return _invalid || _frame != _paintedFrame || _world != _paintedWorld || _cameras != _paintedCameras;
}

void SdlRenderBackend::Submit(const DrawList& frame) {
    _frame = frame;  // copy-assigning reuses the kept commands' storage
    ++_submitted;
}

bool SdlRenderBackend::Draw() {
    if (!_renderer) return false;
    const Vec2 output = _renderer->OutputSize();
    if (output.X <= 0 || output.Y <= 0) return false;
    if (!_worldCollected) NeedsDraw();
    _worldCollected = false;
    for (std::size_t i = 0; i < _layers.size(); ++i) _renderer->DrawWorld(_world[i], _cameras[i]);
    _renderer->DrawScreen(_frame);
    _renderer->EndFrame();
    // Recorded only after painting: an early return above leaves the old record and the invalid
    // flag, so the picture is still due.
    _paintedFrame = _frame;
    _paintedWorld = _world;
    _paintedCameras = _cameras;
    _invalid = false;
    return true;
}

}  // namespace precinct::platform
