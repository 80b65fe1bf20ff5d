// The patrol screen's debug labels in a whole game: switched on from the cheat panel, they show the
// day's pool and the figures of the call open in the call window, follow the officers picked there,
// and go with the window and with "Hide".
#include <gtest/gtest.h>

#include "ImGuiDriver.h"
#include "cheats/CheatMenu.h"
#include "ecs/state/GameState.h"
#include "framework/routing/AppRouter.h"
#include "patrol/SimulationData.h"
#include "patrol/ui/CallWindowViewModels.h"
#include "patrol/ui/CheatGameplayInfo.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/tasks/RunDetached.h"
#include "startup/LaunchFixture.h"
#include "startup/SceneHub.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"

namespace precinct::cheats {
namespace {

TEST(DebugPercentText, UpToTwoDecimalsThenThePercentSign) {
    for (const auto& [share, text] : std::vector<std::pair<double, std::string>>{
             {0.5, "50%"}, {1.25, "125%"}, {0.33333, "33.33%"}, {0.4567, "45.67%"}, {0, "0%"}, {0.1, "10%"}})
        EXPECT_EQ(patrol::DebugPercentText(share), text) << share;
}

constexpr const char* kLabels = "CheatGameplayInfo/CheatGameplayInfo";
constexpr const char* kCall = "AppUi/Windows/GameplayCallFullInfoViewModel/Panel";

class DebugLabelsInTheDay : public ::testing::Test {
protected:
    void SetUp() override {
        launch = std::make_unique<startup::testing::Launch>(prefs);
        launch->AnswerTheQuestionnaire();
        launch->Frames(3);
        Route("Application/LoadPatrol?poolId=&skipMainScreen=true");
        launch->Frames(8);
        day = Services().Resolve<startup::ISceneHub>()->TryToResolve<patrol::SimulationData>();
    }
    platform::Container& Services() { return launch->game->Services(); }
    void Route(const std::string& route) {
        platform::RunDetached(Services().Resolve<framework::IAppRouter>()->Run(framework::AppPath(route)), launch->log);
    }
    // Presses a cheat's button in the panel, opened by its gesture first.
    void Press(const std::string& cheatClass, const std::string& cheat) {
        CheatMenu& menu = *Services().Resolve<CheatMenu>();
        const auto frame = [&](const CheatFrameInput& input) { menu.Frame(input); };
        if (!menu.Panel().IsShown()) {
            imgui.HoldRight(true);
            for (int i = 0; i < 12 && !menu.Panel().IsShown(); ++i) imgui.Frame(frame, 0.1f);
            imgui.HoldRight(false);
            imgui.Frame(frame);
        }
        ASSERT_TRUE(imgui.Click(menu.Panel(), cheatClass, frame));
        ASSERT_TRUE(imgui.Click(menu.Panel(), cheat, frame));
        ASSERT_TRUE(imgui.Click(menu.Panel(), "Back", frame));
    }
    bool Shown(const std::string& panel) { return launch->Driver().IsActive(std::string(kLabels) + "/" + panel); }
    std::string Text(const std::string& path) { return launch->Driver().ReadText(std::string(kLabels) + "/" + path); }

    platform::MemoryPreferences prefs;
    std::unique_ptr<startup::testing::Launch> launch;
    std::shared_ptr<patrol::SimulationData> day;
    testing::ImGuiDriver imgui;
};

TEST_F(DebugLabelsInTheDay, ShowFollowsTheDayAndTheOpenCallUntilHide) {
    ASSERT_TRUE(day);
    launch->Frames(1);
    EXPECT_FALSE(Shown("HudInfo/Panel"));
    EXPECT_FALSE(Shown("IncidentInfo/Panel"));

    Press("Hud Incedent Info", "Show");
    launch->Frames(1);
    ASSERT_TRUE(Shown("HudInfo/Panel"));
    EXPECT_EQ(Text("HudInfo/Panel/PoolId"), "PoolId : " + day->Parameters().Config().Id);
    EXPECT_FALSE(Shown("IncidentInfo/Panel"));  // no call open

    int open = -1;
    for (int frame = 0; frame < 60 * 300 && open < 0; ++frame) {
        launch->Frames(1);
        const auto& snapshot = day->LastSimulated();
        for (const auto [id, incident] : snapshot.GetAll(ecs::IncidentComponent::Default))
            if (snapshot.Has(id, ecs::ActiveIncidentComponent::Default)) open = incident.Index;
    }
    ASSERT_GE(open, 0);
    const model::CallConfig& call = day->Parameters().GetCallConfig(open);
    Route("Gameplay/ShowCall?callId=" + call.Id);
    launch->Frames(1);
    ASSERT_TRUE(Shown("IncidentInfo/Panel"));
    EXPECT_EQ(Text("IncidentInfo/Panel/ProbabilitySuccess"), "Вероятность успеха при выбранных полицейских : 0%");
    EXPECT_EQ(Text("IncidentInfo/Panel/Difficulty"),
              "Сложность :" + patrol::DebugPercentText(day->Parameters().Config().GetDifficulty(call.Difficulty)));
    EXPECT_EQ(Text("IncidentInfo/Panel/Level"), "Уровень : " + std::to_string(call.RequiredExpSum));
    EXPECT_EQ(Text("IncidentInfo/Panel/IsFake"), std::string("Фейк  : ") + (call.IsFake ? "True" : "False"));

    // A pick through the window (the labels let the pointer through) changes the odds shown.
    auto driver = launch->Driver();
    int i = 0;
    for (platform::Node* card : driver.Find(std::string(kCall) + "/Officers/Cards").Children())
        card->SetName("Card" + std::to_string(i++));
    driver.Click(std::string(kCall) + "/Officers/Cards/Card0");
    launch->Frames(1);
    const float percent = Services().Resolve<patrol::GameplayCallFullInfoViewModel>()->Probability();
    ASSERT_GT(percent, 0.0f);
    EXPECT_EQ(Text("IncidentInfo/Panel/ProbabilitySuccess"),
              "Вероятность успеха при выбранных полицейских : " + patrol::DebugPercentText(percent / 100.0));

    driver.Click(std::string(kCall) + "/CloseButton");
    launch->Frames(1);
    EXPECT_FALSE(Shown("IncidentInfo/Panel"));
    EXPECT_TRUE(Shown("HudInfo/Panel"));

    Press("Hud Incedent Info", "Hide");
    launch->Frames(1);
    EXPECT_FALSE(Shown("HudInfo/Panel"));
    EXPECT_TRUE(launch->BindingsClean());
}

}  // namespace
}  // namespace precinct::cheats
