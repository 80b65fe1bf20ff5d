// What consumes a frame's draw list: the window renderer, or the recorder of the headless runs.
#pragma once

#include <cstdint>

#include "platform/render/DrawList.h"

namespace precinct::platform {

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    // One finished frame; the list is only valid during the call.
    virtual void Submit(const DrawList& frame) = 0;
};

// Keeps the last frame so tests and scripted runs can assert what is on screen.
class RecordingRenderBackend final : public IRenderBackend {
public:
    void Submit(const DrawList& frame) override {
        _last = frame;
        ++_frames;
    }
    const DrawList& LastFrame() const { return _last; }
    std::uint64_t FrameCount() const { return _frames; }

private:
    DrawList _last;
    std::uint64_t _frames = 0;
};

}  // namespace precinct::platform
