// What a frame source (the desktop window loop or the headless loop) reports each frame.
#pragma once

namespace precinct::platform {

class IFrameListener {
public:
    virtual ~IFrameListener() = default;
    // Once per frame, with the frame time in seconds.
    virtual void OnFrame(float deltaSeconds) = 0;
    // After all per-frame work of the same frame.
    virtual void OnLateFrame(float deltaSeconds) = 0;
    // The application was hidden or minimised (true), or shown again (false).
    virtual void OnPause(bool paused) = 0;
    // The player closed the window or the loop ran its frames; the loop ends after this.
    virtual void OnQuit() = 0;
};

}  // namespace precinct::platform
