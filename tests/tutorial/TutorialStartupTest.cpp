// The tutorial in the whole headless game: the start-up hands over to the first stage of a new
// player, a finished tutorial never comes back, and broken tutorial rows do not stop the start.
#include <gtest/gtest.h>

#include <algorithm>

#include "TutorialTestbed.h"
#include "platform/prefs/MemoryPreferences.h"
#include "startup/LaunchFixture.h"

namespace precinct::tutorial::test {
namespace {

using startup::testing::Launch;
using Type = TutorialStepType;

// Keeps the shipped content but swaps its tutorial rows for the given ones, so the whole game can
// start while the test alone decides which stages and triggers exist.
std::shared_ptr<precinct::testing::ContentResources> Shipped(const std::vector<Json>& rows) {
    return std::make_shared<precinct::testing::ContentResources>(
        Content::Shipped().DropTypes("Police.Tutorial.").Add(rows));
}

long Count(const std::vector<std::string>& steps, const std::string& step) {
    return std::count(steps.begin(), steps.end(), step);
}

// Reads the stages from the service in the launched game's own container, in the order the service
// holds them. Triggers are not looked at.
std::vector<std::string> Running(Launch& launch) {
    std::vector<std::string> ids;
    for (const auto& stage : launch.game->Services().Resolve<TutorialService>()->Stages)
        if (stage->IsRunning()) ids.push_back(stage->Id());
    return ids;
}

TEST(TutorialStartup, ANewPlayerStartsInTheFirstStageAndAFinishedTutorialNeverComesBack) {
    auto canvases = std::make_shared<FakeCanvasLoader>();
    // Each template has one step that waits for a signal, so a stage keeps running until the test
    // fires that name.
    canvases->Templates["Tutorial/First"] = {EventStep(Type::WaitEvent, "first_done")};
    canvases->Templates["Tutorial/Second"] = {EventStep(Type::WaitEvent, "second_done")};
    startup::GameOverrides overrides;
    overrides.Tutorials = true;
    // The row with order 2 comes before the row with order 1, so "first" can only start first if
    // Order decides and not the position of the row.
    overrides.Resources =
        Shipped({Stage("second", 2, {{"ViewPath", "Tutorial/Second"}}),
                 Stage("first", 1, {{"ViewPath", "Tutorial/First"}, {"Route", "Application/LoadStation"}})});
    overrides.TutorialCanvases = canvases;
    // Lives outside the inner block because both launches share it: the second one has to find
    // there what the first one finished.
    platform::MemoryPreferences prefs;
    {
        // The block ends this launch before the next one starts on the same preferences.
        Launch launch(prefs, overrides);
        ASSERT_TRUE(launch.game->IsStartupDone());
        EXPECT_EQ(Running(launch), std::vector<std::string>{"first"});
        // The stage's route loaded the station; the start-up did not load it a second time.
        EXPECT_EQ(Count(launch.Steps(), "01_start_station_loading"), 1);
        EXPECT_EQ(Count(launch.Steps(), "15_finish_loading"), 1);
        EXPECT_TRUE(launch.log.Contains("[Tutor] Started with stage: first"));

        auto& signals = *launch.game->Services().Resolve<platform::SignalBus>();
        signals.Fire(model::GenericSignal::TutorialSignal("first_done"));
        // Within two frames the waiting step must end, the stage must complete and the next stage
        // must be running.
        launch.Frames(2);
        EXPECT_EQ(Running(launch), std::vector<std::string>{"second"});
        signals.Fire(model::GenericSignal::TutorialSignal("second_done"));
        launch.Frames(2);
        EXPECT_TRUE(Running(launch).empty());
        // Each stage reports twice, first its step with the signal's name and then its completion
        // with the stage's id. The leading 01 and 02 match the Order values of the rows.
        EXPECT_EQ(launch.analytics->Texts("tutorial", "step"),
                  (std::vector<std::string>{"01_00_first_done", "01_00_first_complete", "02_00_second_done",
                                            "02_00_second_complete"}));
    }
    Launch again(prefs, overrides);
    ASSERT_TRUE(again.game->IsStartupDone());
    EXPECT_EQ(again.game->Services().Resolve<ITutorialData>()->Completed(),
              (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(again.log.Contains("[Tutor] Started with stage: None"));
    // This recorder belongs to the second launch, so an empty list means that the finished stages
    // reported nothing again.
    EXPECT_TRUE(again.analytics->Texts("tutorial", "step").empty());
    EXPECT_EQ(Count(again.Steps(), "04_finish_station_loading"), 1) << "the start-up loads the station itself";
    // Both launches got this loader through the overrides, so the check covers the canvases of
    // both.
    EXPECT_TRUE(canvases->Alive.empty());
}

TEST(TutorialStartup, BrokenTutorialRowsAreLeftOutAtLoadAndTheStartGoesOn) {
    startup::GameOverrides overrides;
    overrides.Tutorials = true;
    // Three rows, each broken in its own way: a trigger with a route, a stage with an empty id and
    // a stage whose class name is unknown.
    overrides.Resources = Shipped({Trigger("routed", {{"Route", "Application/LoadStation"}}), Stage("", 1),
                                   Stage("unknown", 2, {{"ClassName", "Tutorial.Nope"}})});
    platform::MemoryPreferences prefs;
    Launch launch(prefs, overrides);
    ASSERT_TRUE(launch.game->IsStartupDone());
    // With no stage left to route to the station, the start-up has to load it itself, and only
    // once.
    EXPECT_EQ(Count(launch.Steps(), "04_finish_station_loading"), 1);
    EXPECT_EQ(Count(launch.Steps(), "15_finish_loading"), 1);
    for (const char* reason : {"Route in TutorialTrigger must be empty", "Id is empty",
                               "ClassName \"Tutorial.Nope\" names no tutorial script class"})
        EXPECT_TRUE(launch.log.Contains(std::string("is left out: ") + reason)) << reason;
    const auto& config = *launch.game->Services().Resolve<framework::IConfigManager>();
    EXPECT_TRUE(config.Get<model::TutorialScriptConfig>().empty());
    EXPECT_TRUE(launch.log.Contains("[Tutor] Started with stage: None"));
}

}  // namespace
}  // namespace precinct::tutorial::test
