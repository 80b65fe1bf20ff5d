// Tutorial windows hold the day under their own pause reason: letting go lifts only that reason, and
// only once every window that held the day has let go.
#include <gtest/gtest.h>

#include "patrol/TutorialDayPause.h"
#include "support/BareDay.h"

namespace precinct::patrol {
namespace {

struct Holding {
    const char* Name;
    std::vector<PauseReason> Before;  // reasons set when the first window opens
    int Windows;                      // windows that hold the day, then let go one by one
    bool PausedAfter;
};

class TutorialHolds : public ::testing::TestWithParam<Holding> {};

TEST_P(TutorialHolds, TheLastWindowToCloseLiftsOnlyItsOwnReason) {
    const Holding h = GetParam();
    test::BareDay bare;
    SimulationData& day = bare.data;
    day.Resume(PauseReason::Loading);
    for (PauseReason reason : h.Before) day.Pause(reason);

    TutorialDayPause pause(day);
    pause.Release();  // nothing held yet: nothing happens
    EXPECT_EQ(day.IsPaused(), !h.Before.empty());
    for (int i = 0; i < h.Windows; ++i) pause.Hold();
    EXPECT_TRUE(day.IsPausedBy(PauseReason::TutorialWindow));
    for (int i = 0; i < h.Windows; ++i) {
        EXPECT_TRUE(day.IsPausedBy(PauseReason::TutorialWindow));
        pause.Release();
    }
    EXPECT_FALSE(day.IsPausedBy(PauseReason::TutorialWindow));
    EXPECT_EQ(day.IsPaused(), h.PausedAfter);
    for (PauseReason reason : h.Before) EXPECT_TRUE(day.IsPausedBy(reason)) << ToString(reason);
    pause.Release();  // one release too many changes nothing
    EXPECT_EQ(day.IsPaused(), h.PausedAfter);
}

INSTANTIATE_TEST_SUITE_P(Days, TutorialHolds,
                         ::testing::Values(Holding{"RunningDayRunsOn", {}, 1, false},
                                           Holding{"MenuPausedDayStaysPaused", {PauseReason::Menu}, 1, true},
                                           Holding{"CallWindowKeepsTheDay", {PauseReason::CallWindow}, 1, true},
                                           Holding{"TwoWindowsBothLetGo", {}, 2, false},
                                           Holding{
                                               "TwoWindowsOverTheChoicePopup", {PauseReason::ChoicePopup}, 2, true}),
                         [](const auto& named) { return std::string(named.param.Name); });

}  // namespace
}  // namespace precinct::patrol
