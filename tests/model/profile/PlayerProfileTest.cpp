// The player profile: its "SHARED" chunk, the save date stamp and play time that follows pause events.
#include <gtest/gtest.h>

#include "framework/save/Errors.h"
#include "framework/update/UpdateService.h"
#include "model/profile/PlayerGlobalParameters.h"
#include "platform/time/Iso8601.h"

namespace precinct::model {
namespace {

using namespace std::chrono_literals;

// Drives a player profile through saves, reloads, frames and pause events under a fake clock, so
// that its dates and play time can be predicted. Frame moves the clock and then runs one update,
// while pauses reach the profile through the runner. The profile has no data until Init or a
// SetData with content, and GetData writes the current time into the save date as it produces the
// chunk.
class PlayerProfileTest : public ::testing::Test {
protected:
    void Frame(float delta, platform::TimeSpan advance = platform::TimeSpan::zero()) {
        // The clock moves first, so the update already sees the new time. The two arguments are
        // independent: Frame(10.0f) leaves the clock where it is.
        clock.Advance(advance);
        update.Update(delta);
    }

    platform::CaptureLog log;
    platform::FakeUtcClock clock{platform::ParseIso8601("2024-05-01T12:00:00Z")};
    framework::PersistentRunner runner{log, {.StartFastThread = false}};
    framework::SimulationUpdateService update{log};
    framework::GTime gTime{update, clock};
    PlayerGlobalParametersProvider profile{update, gTime, runner};
};

TEST_F(PlayerProfileTest, TheChunkHasTheFieldsInOrderAndStampsEachSave) {
    EXPECT_EQ(profile.Data(), nullptr);
    EXPECT_EQ(profile.GetData(), std::nullopt);
    profile.Init();
    profile.Data()->FinishedDays = 3;
    profile.Data()->PatrolPoolId = "pool_2";
    // Set to show that it stays out of the chunk: neither the text below nor the reloaded profile
    // has it.
    profile.Data()->OverridePool = "special";
    EXPECT_EQ(*profile.GetData(),
              R"({"RegDate":"2024-05-01T12:00:00Z","LastSaveDate":"2024-05-01T12:00:00Z","FinishedDays":3,)"
              R"("TotalPaid":0.0,"IsPayer":false,"wasShownGenderPopup":false,"Playtime":0.0,"PatrolPoolId":"pool_2"})");
    // Just the clock moves, by five seconds, so the second chunk differs in LastSaveDate and keeps
    // its RegDate.
    Frame(0, 5s);
    const std::string second = *profile.GetData();
    EXPECT_NE(second.find(R"("RegDate":"2024-05-01T12:00:00Z","LastSaveDate":"2024-05-01T12:00:05Z")"),
              std::string::npos);

    PlayerGlobalParametersProvider reloaded(update, gTime, runner);
    reloaded.SetData(second);
    EXPECT_EQ(reloaded.Data()->OverridePool, std::nullopt);
    EXPECT_EQ(reloaded.Data()->PatrolPoolId, "pool_2");
    EXPECT_EQ(reloaded.Data()->FinishedDays, 3);
    EXPECT_EQ(reloaded.Data()->RegDate, platform::ParseIso8601("2024-05-01T12:00:00Z"));
}

TEST_F(PlayerProfileTest, MissingKeysKeepTheirDefaultsAndBadOnesFail) {
    profile.SetData(R"({"FinishedDays":2,"Unknown":1})");
    const PlayerGlobalParameters& data = *profile.Data();
    EXPECT_EQ(data.FinishedDays, 2);
    EXPECT_EQ(data.PatrolPoolId, std::nullopt);
    EXPECT_EQ(data.RegDate, platform::Iso8601MinTime());
    EXPECT_EQ(data.Playtime, 0);
    // Wrong types are refused and not converted, such as a number given as text or a flag given as
    // 1.
    for (const char* bad : {"[]", R"({"RegDate":"yesterday"})", R"({"FinishedDays":"2"})", R"({"IsPayer":1})",
                            R"({"PatrolPoolId":7})", "{"})
        EXPECT_THROW(profile.SetData(std::string(bad)), framework::SaveFormatError) << bad;
    // A refused chunk leaves the previous profile in place.
    EXPECT_EQ(profile.Data()->FinishedDays, 2);
    profile.SetData(std::nullopt);  // a save written before any profile existed
    EXPECT_EQ(profile.Data(), nullptr);
}

TEST_F(PlayerProfileTest, PlayTimeGrowsOnlyWhileInTheForeground) {
    Frame(1.0f);  // no profile yet
    profile.Init();
    Frame(0.5f);
    runner.OnPause(true);
    Frame(10.0f);
    runner.OnPause(false);
    Frame(0.25f);
    // 0.5 + 0.25: the first second came before the profile existed, and the ten seconds fell in
    // the pause.
    EXPECT_DOUBLE_EQ(profile.Data()->Playtime, 0.75);
    profile.End();
    Frame(1.0f);
    EXPECT_DOUBLE_EQ(profile.Data()->Playtime, 0.75);
}

TEST_F(PlayerProfileTest, PlayTimeKeepsAccumulatingSmallFramesOverLongSessions) {
    profile.Init();
    // Near 3.0e7 neighbouring single-precision values are 2 seconds apart, so a float total would
    // lose every frame of 1/60 s.
    profile.Data()->Playtime = 3.0e7;  // about a year of play
    for (int i = 0; i < 1000; ++i) Frame(1.0f / 60.0f);
    EXPECT_NEAR(profile.Data()->Playtime, 3.0e7 + 1000.0 / 60.0, 1e-6);
}

TEST_F(PlayerProfileTest, DisposingLeavesTheRunnerAndTheQueue) {
    profile.Init();
    profile.Dispose();
    runner.OnPause(true);
    // The runner was paused after Dispose, so the event no longer reaches the profile.
    EXPECT_FALSE(profile.IsPaused());
    Frame(1.0f);
    EXPECT_EQ(profile.Data()->Playtime, 0);
    // Disposing twice has to be harmless.
    profile.Dispose();
}

}  // namespace
}  // namespace precinct::model
