/*
 * Feeds a listener a preset number of equal steps back to back, without waiting for real time,
 * then reports the quit.
 */
#include "platform/frame/HeadlessLoop.h"

#include <stdexcept>

namespace precinct::platform {

HeadlessLoop::HeadlessLoop(int frames, float stepSeconds) : _frames(frames), _step(stepSeconds) {
    if (frames < 0) throw std::invalid_argument("the headless loop needs a frame count of 0 or more");
    // The negated comparison refuses NaN too, which a test for <= 0 would accept.
    if (!(stepSeconds > 0.0f)) throw std::invalid_argument("the headless loop needs a positive step");
}

int HeadlessLoop::Run(IFrameListener& listener) {
    for (int frame = 0; frame < _frames; ++frame) {
        listener.OnFrame(_step);
        listener.OnLateFrame(_step);
    }
    listener.OnQuit();
    return 0;
}

}  // namespace precinct::platform
