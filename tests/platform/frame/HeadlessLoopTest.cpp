// The headless frame source: fixed steps, late frame after each frame, quit last.
#include <gtest/gtest.h>

#include <string>

#include "platform/frame/HeadlessLoop.h"

namespace precinct::platform {
namespace {

// Writes each callback as one letter, so a whole run can be compared as a single string.
class Recorder final : public IFrameListener {
public:
    std::string Trace;
    float LastDelta = 0.0f;
    void OnFrame(float delta) override {
        Trace += "F";
        LastDelta = delta;
    }
    // The late frame has to carry the same delta as the frame before it; a different one puts "?"
    // in the trace.
    void OnLateFrame(float delta) override { Trace += delta == LastDelta ? "L" : "?"; }
    void OnPause(bool) override { Trace += "P"; }
    void OnQuit() override { Trace += "Q"; }
};

TEST(HeadlessLoop, TicksTheFramesThenQuits) {
    // With zero frames OnQuit still runs, and LastDelta keeps its initial 0, so the step is
    // checked only when frames ran.
    for (const auto& [frames, trace] : {std::pair{3, "FLFLFLQ"}, std::pair{0, "Q"}}) {
        Recorder recorder;
        EXPECT_EQ(HeadlessLoop(frames).Run(recorder), 0);
        EXPECT_EQ(recorder.Trace, trace);
        if (frames > 0) {
            EXPECT_FLOAT_EQ(recorder.LastDelta, 1.0f / 60.0f);
        }
    }
    // A negative count is refused on construction, before Run.
    EXPECT_THROW(HeadlessLoop(-1), std::invalid_argument);
}

}  // namespace
}  // namespace precinct::platform
