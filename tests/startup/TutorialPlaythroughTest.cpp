// A new player who does only what the tutorial's step windows ask, through the real raycast: the first
// patrol, the first build and the first case in their order, then an ordinary day; after a restart no
// tutorial shows again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/MemoryPreferences.h"
#include "startup/LaunchFixture.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "startup/scenario/TutorialFollower.h"

namespace precinct::startup {
namespace {

using testing::Launch;

constexpr const char* Result = "AppUi/Windows/GameplayIncidentMatchResultViewModel/Panel";

GameOverrides WithTutorials() {
    GameOverrides overrides;
    overrides.Tutorials = true;
    return overrides;
}

// The first station visit's questionnaire, answered as a person would; it is no step of a tutorial.
void AnswerTheQuestionnaire(Launch& launch) {
    if (!launch.Shown("PlayerAnalyticsWindowViewModel")) return;
    launch.AnswerTheQuestionnaire();
}

TEST(TutorialPlaythrough, ANewPlayerFollowsTheStepWindowsThroughTheThreeTutorialsThenPlaysADayAndARestartShowsNone) {
    platform::MemoryPreferences prefs;
    {
        Launch launch(prefs, WithTutorials());
        TutorialFollower follower(*launch.game);
        EXPECT_EQ(follower.StagesLeft(), (std::vector<std::string>{"FirstPatrol", "FirstBuild", "FirstCase"}));
        std::vector<std::string> completed;
        auto left = follower.StagesLeft();
        for (int frame = 0; frame < 60 * 60 * 12 && !left.empty(); ++frame) {
            AnswerTheQuestionnaire(launch);
            follower.Step();
            launch.Frames(1);
            const auto now = follower.StagesLeft();
            if (now.size() < left.size()) completed.push_back(left.front());
            left = now;
        }
        ASSERT_TRUE(left.empty()) << "stuck in " << left.front() << " after pressing "
                                  << (follower.Pressed().empty() ? "nothing" : follower.Pressed().back());
        EXPECT_EQ(completed, (std::vector<std::string>{"FirstPatrol", "FirstBuild", "FirstCase"}));
        // Every press was the element a window highlighted or the window's own button.
        for (const auto& path : follower.Pressed())
            EXPECT_TRUE(path.starts_with("AppUi/Tutorial") || path.find("/Panel/") != std::string::npos ||
                        path.starts_with("GameplayUi/"))
                << path;

        // An ordinary day from the station's patrol button, with no step window over it.
        launch.Frames(10);
        auto driver = launch.Driver();
        // The first case's window is left open on its running stage; the player closes it.
        if (launch.Shown("InvestigationStagesViewModel")) {
            driver.Click("AppUi/Windows/InvestigationStagesViewModel/Panel/CloseButton");
            launch.Frames(3);
        }
        ASSERT_TRUE(launch.Shown("StationHudViewModel"));
        driver.Click("AppUi/Windows/StationHudViewModel/TopBar/Patrol");
        launch.Frames(6);
        if (launch.Shown("UiWindowMainMenu")) {
            driver.Click("AppUi/Windows/UiWindowMainMenu/Panel/Start");
            launch.Frames(1);
        }
        for (int frame = 0; frame < 60 * 60 * 10 && !launch.Shown("GameplayIncidentMatchResultViewModel"); ++frame) {
            EXPECT_FALSE(follower.Step()) << "a step window opened in an ordinary day";
            launch.Frames(1);
        }
        ASSERT_TRUE(launch.Shown("GameplayIncidentMatchResultViewModel"));
        driver.Click(std::string(Result) + "/NextDay");
        launch.Frames(6);
        EXPECT_TRUE(launch.BindingsClean());
        for (const auto& line : launch.log.Lines()) EXPECT_EQ(line.Text.find("rror"), std::string::npos) << line.Text;
    }
    Launch again(prefs, WithTutorials());
    TutorialFollower follower(*again.game);
    EXPECT_TRUE(follower.StagesLeft().empty());
    EXPECT_TRUE(again.log.Contains("[Tutor] Started with stage: None"));
    again.Frames(30);
    EXPECT_FALSE(follower.Step());
    EXPECT_EQ(again.game->World().Find("AppUi/TutorialFirstPatrol"), nullptr);
}

}  // namespace
}  // namespace precinct::startup
