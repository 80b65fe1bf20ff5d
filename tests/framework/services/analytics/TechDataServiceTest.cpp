/*
 * Tests the service that sends one event of device facts when it is created and then, once a scene
 * is entered, a frame rate report for each three seconds of updates. The fixture wires it to a
 * recording sender through a real analytics service. Update deltas fill the reporting period while
 * the fake steady clock measures the time since entry, so a test can move the two apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/services/ServiceFakes.h"
#include "framework/services/analytics/TechDataService.h"

namespace precinct::framework {
namespace {

using ::testing::ElementsAre;
using testing::RecordingSender;

// Member order matters: tech is built last, from references to the others, and its tech_data event
// waits in analytics until the constructor body calls InitAsync. With no globals provider, events
// carry just their own keys.
struct TechFixture : ::testing::Test {
    RecordingSender sender;
    platform::CaptureLog log;
    AnalyticsService analytics{{&sender}, nullptr, log};
    testing::FakeUpdateService updates;
    platform::FakeSteadyClock clock;
    TechDataService tech{analytics, updates, clock, DeviceInfo{}};

    TechFixture() { analytics.InitAsync(); }

    // Skips tech_data and other events; std::get throws if a rate is not stored as a 32-bit
    // integer.
    std::vector<std::int32_t> FrameRates() const {
        std::vector<std::int32_t> rates;
        for (const auto& e : sender.Events)
            if (e.Name == "scene_performance")
                rates.push_back(std::get<std::int32_t>(*e.Parameters.Find("frame_rate")));
        return rates;
    }
};

TEST_F(TechFixture, TechDataGoesOutOnceWithTheReplayAndTheServiceJoinsQueueZero) {
    ASSERT_THAT(sender.Names(), ElementsAre("tech_data"));
    EXPECT_THAT(sender.Events[0].Keys(), ElementsAre("shader_level", "cpu_freq", "cpu_cores", "npot_support",
                                                     "little_endian", "max_texture", "max_cube", "ram", "gpu_mem"));
    EXPECT_TRUE(sender.Events[0].Flush);  // held back until the start, like every early event
    EXPECT_TRUE(updates.Contains(tech));
    EXPECT_EQ(tech.UpdateQueue(), 0);
}

TEST_F(TechFixture, EightyNineFramesInAPeriodReportTwentyNine) {
    tech.EnterScene("station");
    clock.Advance(std::chrono::milliseconds(2500));
    for (int i = 0; i < 88; ++i) updates.Update(1.0f / 32);  // 2.75 s
    EXPECT_TRUE(FrameRates().empty());
    // The 89th frame brings the sum to exactly 3 s, as these deltas have no rounding error. 89 / 3
    // = 29.67 is cut to 29.
    updates.Update(0.25f);
    ASSERT_THAT(FrameRates(), ElementsAre(29));
    const auto& report = sender.Events.back();
    EXPECT_FALSE(report.Flush);
    EXPECT_EQ(std::get<std::string>(*report.Parameters.Find("screen")), "station");
    EXPECT_DOUBLE_EQ(std::get<double>(*report.Parameters.Find("time_from_location_enter")), 2.5);
    EXPECT_EQ(std::get<std::int64_t>(*report.Parameters.Find("ticks_from_location_enter")), 25'000'000);
}

TEST_F(TechFixture, OneSevenSecondFrameReportsTwiceAndKeepsOneSecond) {
    tech.EnterScene("city");
    updates.Update(3.0f);
    // The 3 s frame completed a period of its own, so the next one starts from zero.
    sender.Events.clear();
    // 7 = 3 + 3 + 1: two reports from a single frame, both rounding down to 0, with 1 s carried
    // over.
    updates.Update(7.0f);
    EXPECT_THAT(FrameRates(), ElementsAre(0, 0));
    updates.Update(1.5f);
    EXPECT_EQ(FrameRates().size(), 2u);
    updates.Update(0.5f);  // 1 + 1.5 + 0.5 = 3
    EXPECT_THAT(FrameRates(), ElementsAre(0, 0, 0));
}

TEST_F(TechFixture, NothingIsReportedBeforeASceneIsEntered) {
    // Long enough for three reports if a scene had been entered.
    updates.Update(9.0f);
    EXPECT_TRUE(FrameRates().empty());
}

}  // namespace
}  // namespace precinct::framework
