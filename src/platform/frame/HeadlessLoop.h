// The frame source without a window: a fixed step for a given number of frames.
#pragma once

#include "platform/frame/FrameSource.h"

namespace precinct::platform {

class HeadlessLoop final : public IFrameSource {
public:
    static constexpr float DefaultStep = 1.0f / 60.0f;

    explicit HeadlessLoop(int frames, float stepSeconds = DefaultStep);
    // Each frame OnFrame then OnLateFrame with the fixed step; OnQuit after the last one.
    int Run(IFrameListener& listener) override;

private:
    int _frames;
    float _step;
};

}  // namespace precinct::platform
