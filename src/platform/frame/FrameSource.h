// A frame source drives an IFrameListener until it quits: the desktop window loop or the headless loop.
#pragma once

#include "platform/frame/FrameListener.h"

namespace precinct::platform {

class IFrameSource {
public:
    virtual ~IFrameSource() = default;
    // Delivers frames to the listener until the source quits; OnQuit is the last call. Returns 0 on a
    // normal end, otherwise a process exit code.
    virtual int Run(IFrameListener& listener) = 0;
};

}  // namespace precinct::platform
