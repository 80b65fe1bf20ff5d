/*
 * Records a short list with nested clips and checks lookups by content, the clip in force at a
 * given index, and what the recording backend keeps of submitted frames. Indexes count every
 * command, pushes and pops included.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderBackend.h"

namespace precinct::platform {
namespace {

TEST(DrawListTest, QueriesFindCommandsAndTheClipInForceAtEach) {
    DrawList list;
    list.Add(RectCommand{{0, 0, 100, 100}, Color::Black()});
    list.Add(PushClipCommand{{10, 10, 50, 50}});
    list.Add(TextCommand{{10, 10, 50, 20}, "Shift 3", 16, Color::White(), TextAlignment::MiddleCenter});
    list.Add(PushClipCommand{{20, 20, 10, 10}});
    list.Add(SpriteCommand{{20, 20, 10, 10}, "Icons/Badge", Color::White(), true});
    list.Add(PopClipCommand{});
    list.Add(LineCommand{{{0, 0}, {5, 5}, {9, 0}}, 2, Color::Black(), false});
    list.Add(PopClipCommand{});

    ASSERT_NE(list.FindText("Shift 3"), nullptr);
    EXPECT_EQ(list.FindText("Shift 4"), nullptr);
    EXPECT_EQ(list.Texts().size(), 1u);
    EXPECT_EQ(list.Rects().size(), 1u);
    EXPECT_EQ(list.ClipAt(0), std::nullopt);
    EXPECT_EQ(list.ClipAt(list.IndexOf(list.FindText("Shift 3"))), (Rect{10, 10, 50, 50}));
    // Both clips are open here and the inner one lies wholly inside the outer, so the result is
    // the inner rectangle.
    EXPECT_EQ(list.ClipAt(list.IndexOf(list.FindSprite("Icons/Badge"))), (Rect{20, 20, 10, 10}));
    EXPECT_EQ(list.ClipAt(6), (Rect{10, 10, 50, 50}));  // the line, after the inner pop

    RecordingRenderBackend backend;
    backend.Submit(list);
    list.Clear();
    // The second frame is empty but still counts, and it replaces the first as the last frame.
    backend.Submit(list);
    EXPECT_EQ(backend.FrameCount(), 2u);
    EXPECT_TRUE(backend.LastFrame().Empty());
}

}  // namespace
}  // namespace precinct::platform
