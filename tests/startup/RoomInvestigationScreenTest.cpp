// The investigations as the station shows them, on a new player with the briefing room built: a stage
// outside the station lights nothing; one in the briefing room lights its badge and a figure in the
// room, and the room window's investigation tab, reached through the real raycast, lists it counting
// down on the game clock with the free and locked places under it. The tab drawn at phone size in both
// languages is a picture with every text inside its rectangle.
#include <gtest/gtest.h>

#include "framework/commands/CommandsProcessor.h"
#include "framework/routing/AppRouter.h"
#include "investigations/screens/CaseList.h"
#include "investigations/screens/CaseWindow.h"
#include "model/investigations/InvestigationFeature.h"
#include "model/officers/CopsProvider.h"
#include "model/station/StationCommands.h"
#include "model/wallet/IWallet.h"
#include "platform/binding/BindingComponents.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/tasks/RunDetached.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "startup/LaunchFixture.h"
#include "startup/SceneLookup.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "station/scene/RoomBadges.h"
#include "station/scene/RoomInvestigation.h"
#include "station/scene/StationScene.h"

#ifdef PRECINCT_HAVE_SDL_RENDER
#include "framework/localization/LocalizationManager.h"
#include "platform/render_sdl/Screenshot.h"
#include "platform/render_sdl/SdlRenderBackend.h"
#include "platform/ui/Screen.h"
#include "startup/TextFit.h"
#endif

namespace precinct::startup {
namespace {

using testing::FindIn;
using testing::Launch;
using testing::StationScene;
using namespace std::chrono_literals;

constexpr const char* kCase = "case_dock_theft";  // search the pier (outside), then raid the shed (briefing)
constexpr const char* kRoom = "room_briefing";
constexpr const char* kPanel = "AppUi/Windows/RoomWindowViewModel/Panel";

std::string InPanel(const std::string& rest) { return std::string(kPanel) + "/" + rest; }

void StartWithBriefingRoom(Launch& launch) {
    launch.AnswerTheQuestionnaire();
    launch.Frames(3);
    auto& services = launch.game->Services();
    services.Resolve<model::IWallet>()->AddCurrency("SoftCurrency", framework::CurrencyAmount(5000));
    ASSERT_TRUE(services.Resolve<framework::ICommandsProcessor>()->Execute(model::BuyRoomCommand{kRoom}).Ok());
    launch.Frames(2);
}

// The case window and the case list that the routes opened go, as a player closes them.
void CloseCaseWindows(Launch& launch) {
    auto& services = launch.game->Services();
    if (launch.Shown("InvestigationStagesViewModel"))
        services.Resolve<investigations::InvestigationStagesViewModel>()->Close();
    if (launch.Shown("InvestigationViewModel")) services.Resolve<investigations::InvestigationViewModel>()->Close();
    launch.Frames(2);
}

void Click(Launch& launch, const std::string& path) {
    platform::Node& node = launch.Driver().Find(path);
    launch.game->Ui().Layout();
    const platform::Vec2 at = node.RequireComponent<platform::RectTransform>().ScreenRect().Center();
    platform::Node* hit = launch.game->Ui().Raycast(at).Target;
    ASSERT_TRUE(hit && (hit == &node || hit->IsDescendantOf(node)))
        << path << " hit " << (hit ? hit->Path() : "nothing");
    launch.Driver().ClickAt(at);
    launch.Frames(2);
}

// Shown on screen: the rows share one name, so they are looked at by node, not by path.
bool Shows(platform::Node* row, const char* part) {
    platform::Node* node = row->Find(part);
    return node && node->ActiveInHierarchy();
}

std::vector<platform::Node*> Rows(Launch& launch) {
    return launch.Driver().Find(InPanel("Investigations/Rows")).RequireComponent<platform::CollectionBinding>().Items();
}

// What each room shows: lit badges and lit slots, by room.
struct RoomShows {
    int badges = 0, slots = 0, figures = 0;
    bool operator==(const RoomShows&) const = default;
};

std::map<std::string, RoomShows> WhatRoomsShow(Launch& launch) {
    std::map<std::string, RoomShows> shows;
    platform::Scene& scene = StationScene(launch);
    for (platform::Node* root : scene.Roots()) {
        for (auto* controller : root->GetComponentsInChildren<station::RoomInvestigationController>(true))
            for (auto* badge : controller->Badges()) shows[controller->RoomId()].badges += badge->IsEnabled() ? 1 : 0;
        for (auto* slots : root->GetComponentsInChildren<station::RoomInvestigationViewModel>(true))
            for (int n = 1; n <= station::RoomInvestigationViewModel::SlotCount; ++n)
                shows[slots->RoomId()].slots += slots->IsEnable(n) ? 1 : 0;
        for (auto* figure : root->GetComponentsInChildren<station::RoomSlotFigure>(true))
            if (figure->IsShown())
                ++shows[figure->GetNode().GetComponentInParent<station::RoomController>()->RoomId()].figures;
    }
    std::erase_if(shows, [](const auto& entry) { return entry.second == RoomShows{}; });
    return shows;
}

TEST(RoomInvestigationScreen, AStageInTheRoomLightsItsBadgeAndAFigureAndTheRoomWindowCountsItDown) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    StartWithBriefingRoom(launch);
    auto& services = launch.game->Services();
    auto& feature = *services.Resolve<model::IInvestigationFeature>();
    const std::string officer = services.Resolve<model::ICopsProvider>()->Cops().front()->Id;
    const std::string id = std::string("investigationId=") + kCase;
    auto driver = launch.Driver();

    // The first step has no department: it runs in no room, and no room shows anything.
    launch.Route("Investigation/Take?" + id);
    launch.Route("Investigation/Do?" + id + "&actionId=dock_search_pier&copId=" + officer);
    ASSERT_TRUE(feature.HasActiveStage(kCase));
    CloseCaseWindows(launch);
    EXPECT_EQ(WhatRoomsShow(launch), (std::map<std::string, RoomShows>{}));
    launch.Pass(301s);
    ASSERT_FALSE(feature.HasActiveStage(kCase));

    // The second runs in the briefing room: one badge, one slot and its figure.
    launch.Route("Investigation/Do?" + id + "&actionId=dock_raid_shed&copId=" + officer);
    ASSERT_TRUE(feature.HasActiveStage(kCase));
    const float full = feature.GetActionFullTime(*feature.HasActiveStage(kCase)->Action);
    CloseCaseWindows(launch);
    EXPECT_EQ(WhatRoomsShow(launch), (std::map<std::string, RoomShows>{{kRoom, {1, 1, 1}}}));

    // The room window opens on its upgrades; its investigation tab lists the stage, then the free and
    // locked places up to four rows.
    launch.Route(std::string("StationScene/ShowRoomAsync?roomId=") + kRoom);
    ASSERT_TRUE(launch.Shown("RoomWindowViewModel"));
    ASSERT_TRUE(driver.IsActive(InPanel("Tabs")));
    EXPECT_FALSE(driver.IsActive(InPanel("Investigations")));
    Click(launch, InPanel("Tabs/Investigations"));
    launch.Frames(1);
    ASSERT_TRUE(driver.IsActive(InPanel("Investigations")));
    EXPECT_TRUE(driver.IsActive(InPanel("Tabs/Investigations/Selected")));
    EXPECT_FALSE(driver.IsActive(InPanel("Tabs/Upgrades/Selected")));
    auto rows = Rows(launch);
    const auto capacity = static_cast<std::size_t>(feature.GetMaxPossibleInvestigations());
    ASSERT_EQ(rows.size(), std::max<std::size_t>(capacity, 4));
    ASSERT_TRUE(Shows(rows[0], "Running"));
    auto text = [](platform::Node* row, const char* part) {
        return row->Find(part)->RequireComponent<platform::Text>().GetText();
    };
    EXPECT_EQ(text(rows[0], "Running/Title"), "Theft at the docks");
    const std::string before = text(rows[0], "Running/Time");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Shows(rows[i], "Running"));
        EXPECT_EQ(Shows(rows[i], "Idle/Free"), i < capacity);
        EXPECT_EQ(Shows(rows[i], "Idle/Locked"), i >= capacity);
    }

    // The row ticks with the game clock.
    const auto& slider = rows[0]->Find("Running/Bar")->RequireComponent<platform::Slider>();
    const float progress = slider.Value();
    launch.Pass(std::chrono::seconds(static_cast<int>(full / 2)));
    EXPECT_NE(text(rows[0], "Running/Time"), before);
    EXPECT_NEAR(slider.Value(), progress + 0.5f, 0.02f);

    // The stage ends: its row frees and the room's badge turns to the mark; its figure goes.
    launch.Pass(std::chrono::seconds(static_cast<int>(full)));
    rows = Rows(launch);
    EXPECT_FALSE(Shows(rows[0], "Running"));
    EXPECT_TRUE(Shows(rows[0], "Idle/Free"));
    launch.Frames(30);
    EXPECT_EQ(WhatRoomsShow(launch), (std::map<std::string, RoomShows>{{kRoom, {1, 0, 0}}}));
    EXPECT_TRUE(FindIn<station::RoomBadges>(StationScene(launch)).Badge(kRoom)->Find("Finished")->ActiveSelf());

    // Back to the upgrades: the strip shows again.
    Click(launch, InPanel("Tabs/Upgrades"));
    EXPECT_FALSE(driver.IsActive(InPanel("Investigations")));
    EXPECT_TRUE(driver.IsActive(InPanel("Strip")));
    EXPECT_TRUE(launch.BindingsClean());
}

TEST(RoomInvestigationScreen, ARoomOutsideTheInvestigationsHasNoTabs) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    StartWithBriefingRoom(launch);
    launch.Route("StationScene/ShowRoomAsync?roomId=room_reception");
    ASSERT_TRUE(launch.Shown("RoomWindowViewModel"));
    EXPECT_FALSE(launch.Driver().IsActive(InPanel("Tabs")));
    EXPECT_FALSE(launch.Driver().IsActive(InPanel("Investigations")));
}

#ifdef PRECINCT_HAVE_SDL_RENDER

TEST(RoomInvestigationScreen, TheInvestigationTabDrawnAtPhoneSizeInBothLanguagesIsAPictureWithEveryTextInside) {
    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
    testing::SoftwareScreen drawn;
    ASSERT_TRUE(drawn.renderer);
    platform::MemoryPreferences prefs;
    Launch launch(prefs, {}, &drawn.screen, platform::UtcTime{}, &drawn.backend);
    StartWithBriefingRoom(launch);
    auto& services = launch.game->Services();
    const std::string officer = services.Resolve<model::ICopsProvider>()->Cops().front()->Id;
    const std::string id = std::string("investigationId=") + kCase;
    launch.Route("Investigation/Take?" + id);
    launch.Route("Investigation/Do?" + id + "&actionId=dock_search_pier&copId=" + officer);
    launch.Pass(301s);
    launch.Route("Investigation/Do?" + id + "&actionId=dock_raid_shed&copId=" + officer);
    launch.Pass(100s);
    CloseCaseWindows(launch);
    launch.Route(std::string("StationScene/ShowRoomAsync?roomId=") + kRoom);
    Click(launch, InPanel("Tabs/Investigations"));

    precinct::testing::TempDir scratch;
    const char* wanted = std::getenv("PRECINCT_SCREENSHOT_DIR");
    const std::filesystem::path dir = wanted ? std::filesystem::path(wanted) : scratch.Path();
    for (const char* locale : {"English", "Russian"}) {
        SCOPED_TRACE(locale);
        services.Resolve<framework::ILocalizationManager>()->SetLocale(locale);
        launch.Frames(2);
        SDL_SetRenderDrawColor(drawn.renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(drawn.renderer.get());
        drawn.backend.Invalidate();
        ASSERT_TRUE(drawn.backend.Draw());
        platform::SaveScreenshot(*drawn.renderer, dir / (std::string("room_cases_") + locale + ".png"));
        auto shot = platform::ReadOutput(*drawn.renderer);
        ASSERT_TRUE(shot);
        EXPECT_GT(testing::PointsUnlikeTheCorner(*shot), 500) << "the picture is nearly one flat colour";
        EXPECT_EQ(testing::TextsOutsideTheirRects(drawn.backend.LastFrame()), std::vector<std::string>{});
    }
}

#endif

}  // namespace
}  // namespace precinct::startup
