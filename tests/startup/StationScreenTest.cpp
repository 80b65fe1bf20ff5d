// The station screen played through the real raycast on a new player: a building site tapped opens
// the room window, the room is built, an item bought and upgraded; applicants are hired, an officer
// rested and one fired in the staff window; the camera pans, zooms and glides; all of it is saved.
#include <gtest/gtest.h>

#include "framework/canvas/Camera.h"
#include "framework/routing/AppRouter.h"
#include "model/busy/OfficerBusy.h"
#include "model/labor/LaborExchangeProvider.h"
#include "model/officers/CopsProvider.h"
#include "model/station/PoliceStation.h"
#include "model/wallet/IWallet.h"
#include "platform/binding/BindingComponents.h"
#include "platform/log/Errors.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/tasks/RunDetached.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "startup/LaunchFixture.h"
#include "startup/SceneLookup.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "station/scene/StationScene.h"
#include "station/screens/RoomWindow.h"
#include "station/screens/StaffWindow.h"

namespace precinct::startup {
namespace {

using testing::Launch;
constexpr const char* kPanel = "AppUi/Windows/RoomWindowViewModel/Panel";

using testing::FindIn;
using testing::StationScene;

// The screen point over the middle of a world rectangle.
platform::Vec2 ScreenPointOf(Launch& launch, platform::Rect area) {
    auto& camera = *framework::FindMainCamera(StationScene(launch));
    return *camera.WorldToScreenPoint({area.X + area.Width / 2, area.Y + area.Height / 2, 0});
}

constexpr const char* kStaff = "AppUi/Windows/StaffWindowViewModel/Panel";
constexpr const char* kPopup = "AppUi/Windows/StaffPopupViewModel/Panel";

// The entries a list shows, in order: its items share one name, so they are found through the binding.
std::vector<platform::Node*> ListItems(Launch& launch, const std::string& items) {
    return launch.Driver().Find(items).RequireComponent<platform::CollectionBinding>().Items();
}

// A press and release at the middle of a node, through the raycast; fails when something else is hit.
void ClickNode(Launch& launch, platform::Node& node) {
    launch.game->Ui().Layout();
    const platform::Vec2 at = node.RequireComponent<platform::RectTransform>().ScreenRect().Center();
    platform::Node* hit = launch.game->Ui().Raycast(at).Target;
    ASSERT_TRUE(hit && (hit == &node || hit->IsDescendantOf(node))) << node.Path();
    launch.Driver().ClickAt(at);
}

bool Has(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

TEST(StationScreen, ABuildingSiteIsBuiltAndFurnishedFromTheStationAndStaysAfterAReload) {
    platform::MemoryPreferences prefs;
    {
        Launch launch(prefs);
        launch.AnswerTheQuestionnaire();
        launch.Frames(3);
        ASSERT_TRUE(launch.Shown("StationHudViewModel"));
        auto& view = FindIn<station::StationViewController>(StationScene(launch));
        EXPECT_TRUE(Has(view.InstanceKeys(), "room_lockers|site"));
        auto& wallet = *launch.game->Services().Resolve<model::IWallet>();
        wallet.AddCurrency("SoftCurrency", framework::CurrencyAmount(5000));

        auto driver = launch.Driver();
        auto& rig = FindIn<station::CameraController>(StationScene(launch));
        // The lockers sit right of the reception on the ground floor (the shipped map).
        driver.ClickAt(ScreenPointOf(launch, {0, 0, 8, 5}));
        launch.Frames(2);
        ASSERT_TRUE(launch.Shown("RoomWindowViewModel"));
        EXPECT_TRUE(rig.IsFocusing());
        launch.Frames(30);
        EXPECT_NEAR(rig.CameraRoot().WorldPosition().X, 4, 0.1);  // glided to the lockers' focus point

        EXPECT_EQ(driver.ReadText(std::string(kPanel) + "/NotBuilt/Build/Price"), "350");
        EXPECT_TRUE(driver.IsActive(std::string(kPanel) + "/NotBuilt/Build/Soft"));
        driver.Click(std::string(kPanel) + "/NotBuilt/Build");
        launch.Frames(2);
        auto& station = *launch.game->Services().Resolve<model::IPoliceStation>();
        ASSERT_NE(station.GetRoom("room_lockers"), nullptr);
        EXPECT_TRUE(Has(view.InstanceKeys(), "room_lockers|Station/Rooms/Lockers_1"));
        EXPECT_FALSE(Has(view.InstanceKeys(), "room_lockers|site"));

        auto window = launch.game->Services().Resolve<station::RoomWindowViewModel>();
        window->SwitchToItem(0);
        launch.Frames(1);
        EXPECT_EQ(driver.ReadText(std::string(kPanel) + "/Built/NotOwned/Buy/Price"), "180");
        driver.Click(std::string(kPanel) + "/Built/NotOwned/Buy");
        launch.Frames(2);
        ASSERT_NE(station.GetItem("item_lockers_cabinet"), nullptr);
        EXPECT_TRUE(Has(view.InstanceKeys(), "item_lockers_cabinet|Station/Items/LockersCabinet_1"));
        EXPECT_FALSE(driver.ReadText(std::string(kPanel) + "/Built/Owned/Upgrade/Upgrade/Price").empty());
        driver.Click(std::string(kPanel) + "/Built/Owned/Upgrade/Upgrade");
        launch.Frames(2);
        EXPECT_EQ(station.GetItem("item_lockers_cabinet")->Level, 2);
        EXPECT_TRUE(Has(view.InstanceKeys(), "item_lockers_cabinet|Station/Items/LockersCabinet_2"));
        EXPECT_FALSE(Has(view.InstanceKeys(), "item_lockers_cabinet|Station/Items/LockersCabinet_1"));
        EXPECT_EQ(window->Panel().Level(), 2);

        driver.Click(std::string(kPanel) + "/CloseButton");
        launch.Frames(2);
        EXPECT_FALSE(launch.Shown("RoomWindowViewModel"));
        EXPECT_FALSE(rig.IsFocusing());
        EXPECT_TRUE(launch.BindingsClean());
    }
    Launch again(prefs);
    again.Frames(3);
    auto& station = *again.game->Services().Resolve<model::IPoliceStation>();
    ASSERT_NE(station.GetItem("item_lockers_cabinet"), nullptr);
    EXPECT_EQ(station.GetItem("item_lockers_cabinet")->Level, 2);
    auto& view = FindIn<station::StationViewController>(StationScene(again));
    EXPECT_TRUE(Has(view.InstanceKeys(), "item_lockers_cabinet|Station/Items/LockersCabinet_2"));
}

TEST(StationScreen, TheRoutesOfTheStationSceneNeedARoomOpenedByRoute) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    launch.AnswerTheQuestionnaire();
    launch.Frames(3);
    auto& router = *launch.game->Services().Resolve<framework::IAppRouter>();
    auto run = [&](const char* route) {
        auto task = router.Run(framework::AppPath(route));
        launch.Frames(2);
        return task;
    };
    auto early = run("StationScene/SelectItem?itemIndex=1");
    ASSERT_TRUE(early.IsCompleted());
    EXPECT_THROW(early.Result(), platform::InvalidOperationError);
    run("StationScene/ShowRoomAsync?roomId=room_reception").Result();
    run("StationScene/SelectItem?itemIndex=1").Result();
    auto window = launch.game->Services().Resolve<station::RoomWindowViewModel>();
    EXPECT_EQ(window->Strip().GetSelectedItem(), "item_reception_bench");
    auto negative = run("StationScene/SelectItem?itemIndex=-1");
    EXPECT_THROW(negative.Result(), std::out_of_range);
    // A building site shows no cards left from the room before.
    run("StationScene/ShowRoomAsync?roomId=room_briefing").Result();
    for (const auto& card : window->Strip().Items()) EXPECT_FALSE(card->IsVisible()) << card->Id();
    run("StationScene/CloseWindow").Result();
    run("StationScene/CloseWindow").Result();
    EXPECT_FALSE(launch.Shown("RoomWindowViewModel"));
}

// The scene switch back to the station (as after a patrol day) builds a new camera rig; a room opened
// by route before the new scene has run a single frame still glides the camera to the room.
TEST(StationScreen, ARoomOpenedOnTheFrameTheStationReappearsGlidesToItsFocusPoint) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    launch.AnswerTheQuestionnaire();
    launch.Frames(3);
    auto& router = *launch.game->Services().Resolve<framework::IAppRouter>();
    platform::ComponentRef<station::CameraController> before(FindIn<station::CameraController>(StationScene(launch)));
    platform::RunDetached(router.Run(framework::AppPath("Application/LoadStation")), launch.log);
    station::CameraController* rig = nullptr;
    for (int frame = 0; frame < 60 && !rig; ++frame) {
        launch.Frames(1);
        bool loaded = false;
        for (platform::Scene* scene : launch.game->World().LoadedScenes())
            loaded = loaded || scene->Name() == "Station";
        if (!before && loaded) rig = &FindIn<station::CameraController>(StationScene(launch));
    }
    ASSERT_NE(rig, nullptr) << "the station did not come back";
    platform::ComponentRef<station::CameraController> after(rig);

    // No frame in between: the route runs as the tap of the station's first frame would.
    auto shown = router.Run(framework::AppPath("StationScene/ShowRoomAsync?roomId=room_lockers"));
    launch.Frames(2);
    ASSERT_TRUE(shown.IsCompleted());
    shown.Result();
    ASSERT_TRUE(launch.Shown("RoomWindowViewModel"));
    ASSERT_TRUE(after);
    EXPECT_TRUE(rig->IsFocusing());
    launch.Frames(30);
    EXPECT_NEAR(rig->CameraRoot().WorldPosition().X, 4, 0.1);  // glided to the lockers' focus point
}

// The HUD is made while the run starts, before the configuration and the new player exist.
TEST(StationScreen, TheHudCountsANewPlayersCurrenciesWithTheirIconsAndFollowsTheWallet) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    launch.AnswerTheQuestionnaire();
    launch.Frames(3);
    ASSERT_TRUE(launch.Shown("StationHudViewModel"));
    auto driver = launch.Driver();
    struct Case {
        const char* counter;
        const char* count;
        const char* icon;
    } cases[] = {{"Soft", "100", "Icons/Currency/Soft"}, {"Hard", "5", "Icons/Currency/Hard"}};
    for (const auto& c : cases) {
        const std::string path = std::string("AppUi/Windows/StationHudViewModel/TopBar/") + c.counter;
        EXPECT_EQ(driver.ReadText(path + "/Count"), c.count) << c.counter;
        auto* icon =
            launch.game->Windows().GetNode().Find(std::string("StationHudViewModel/TopBar/") + c.counter + "/Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->RequireComponent<platform::Image>().SpritePath(), c.icon) << c.counter;
    }
    // And they follow the wallet from then on.
    launch.game->Services().Resolve<model::IWallet>()->AddCurrency("SoftCurrency", framework::CurrencyAmount(50));
    EXPECT_EQ(driver.ReadText("AppUi/Windows/StationHudViewModel/TopBar/Soft/Count"), "150");
    // The shipped "Energy" feature is on, so its entry shows once the configuration is in.
    auto* energy = launch.game->Windows().GetNode().Find("StationHudViewModel/Energy/Shown");
    ASSERT_NE(energy, nullptr);
    EXPECT_TRUE(energy->ActiveInHierarchy());
}

TEST(StationScreen, StaffAreHiredRestedAndFiredInTheStaffWindowAndTheCameraPansZoomsAndGlides) {
    platform::MemoryPreferences prefs;
    std::string rested, fired;
    const std::string exchangeItems = std::string(kStaff) + "/LaborExchange/Content/List/Items";
    const std::string staffItems = std::string(kStaff) + "/PlayerStaff/Content/List/Items";
    {
        Launch launch(prefs);
        launch.AnswerTheQuestionnaire();
        launch.Frames(3);
        auto& services = launch.game->Services();
        auto& wallet = *services.Resolve<model::IWallet>();
        wallet.AddCurrency("SoftCurrency", framework::CurrencyAmount(5000));
        wallet.AddCurrency("HardCurrency", framework::CurrencyAmount(100));
        auto& cops = *services.Resolve<model::ICopsProvider>();
        auto& busy = *services.Resolve<model::IOfficerBusyService>();
        auto driver = launch.Driver();

        driver.Click("AppUi/Windows/StationHudViewModel/TopBar/Staff");
        launch.Frames(2);
        ASSERT_TRUE(launch.Shown("StaffWindowViewModel"));
        EXPECT_EQ(ListItems(launch, staffItems).size(), 3u);
        EXPECT_EQ(driver.ReadText(std::string(kStaff) + "/Count"), "Officers 3/8");

        // The new player's batch of three, then the advert refresh's batch of four.
        driver.Click(std::string(kStaff) + "/LaborExchange/Tab");
        launch.Frames(2);
        ASSERT_EQ(ListItems(launch, exchangeItems).size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            ClickNode(launch, ListItems(launch, exchangeItems)[i]->Require("Hire"));
            launch.Frames(1);
        }
        EXPECT_EQ(cops.Cops().size(), 6u);
        EXPECT_TRUE(driver.IsActive(ListItems(launch, exchangeItems)[0]->Require("Hired").Path()));
        driver.Click(std::string(kStaff) + "/LaborExchange/Content/Refresh");
        launch.Frames(70);
        ASSERT_EQ(ListItems(launch, exchangeItems).size(), 4u);
        EXPECT_FALSE(driver.IsInteractable(std::string(kStaff) + "/LaborExchange/Content/Refresh"));
        ClickNode(launch, ListItems(launch, exchangeItems)[0]->Require("Hire"));
        launch.Frames(1);
        ASSERT_EQ(cops.Cops().size(), 7u);

        // A patrol day would have tired the first officer; the popup sends them to rest.
        driver.Click(std::string(kStaff) + "/PlayerStaff/Tab");
        rested = cops.Cops()[0]->Id;
        cops.RemoveOfficerEnergy(rested, 2);
        launch.Frames(1);
        ClickNode(launch, ListItems(launch, staffItems)[0]->Require("Button"));
        launch.Frames(1);
        ASSERT_TRUE(launch.Shown("StaffPopupViewModel"));
        EXPECT_FALSE(driver.IsActive(std::string(kPopup) + "/FireHint"));
        driver.Click(std::string(kPopup) + "/RestButton");
        launch.Frames(70);
        EXPECT_FALSE(launch.Shown("StaffPopupViewModel"));
        EXPECT_TRUE(busy.IsCopBusy(rested, model::OfficerBusyType::Rest));
        EXPECT_TRUE(driver.IsActive(ListItems(launch, staffItems)[0]->Require("Rest").Path()));

        // Seven officers: one may go; then six, the minimum, and nobody may.
        fired = cops.Cops()[1]->Id;
        ClickNode(launch, ListItems(launch, staffItems)[1]->Require("Button"));
        launch.Frames(1);
        ASSERT_TRUE(driver.IsInteractable(std::string(kPopup) + "/FireButton"));
        driver.Click(std::string(kPopup) + "/FireButton");
        launch.Frames(2);
        EXPECT_EQ(cops.GetOfficer(fired), nullptr);
        EXPECT_EQ(ListItems(launch, staffItems).size(), 6u);
        ClickNode(launch, ListItems(launch, staffItems)[1]->Require("Button"));
        launch.Frames(1);
        EXPECT_FALSE(driver.IsInteractable(std::string(kPopup) + "/FireButton"));
        EXPECT_TRUE(driver.Cancel());
        launch.Frames(1);
        EXPECT_FALSE(launch.Shown("StaffPopupViewModel"));
        driver.Click(std::string(kStaff) + "/CloseButton");
        launch.Frames(1);
        EXPECT_FALSE(launch.Shown("StaffWindowViewModel"));

        // The camera: a drag pans it within its area, the wheel zooms it, a tapped room glides it.
        auto& rig = FindIn<station::CameraController>(StationScene(launch));
        auto& camera = *framework::FindMainCamera(StationScene(launch));
        const platform::Vec3 before = rig.CameraRoot().WorldPosition();
        driver.Drag({200, 400}, {320, 400}, 8);
        launch.Frames(1);
        const platform::Vec3 panned = rig.CameraRoot().WorldPosition();
        EXPECT_LT(panned.X, before.X);
        EXPECT_GE(panned.X, rig.Area().Left);
        const float size = camera.OrthographicSize();
        launch.game->Events().Scroll({270, 480}, {0, 1});
        launch.Frames(1);
        EXPECT_LT(rig.TargetZoom(), size);
        EXPECT_LT(camera.OrthographicSize(), size);
        launch.Frames(1);                                      // a tap while the wheel still turns is part of the zoom
        driver.ClickAt(ScreenPointOf(launch, {-8, 0, 8, 5}));  // the reception
        launch.Frames(40);
        EXPECT_TRUE(rig.IsFocusing());
        EXPECT_NEAR(rig.CameraRoot().WorldPosition().X, -4, 0.1);
        EXPECT_TRUE(launch.BindingsClean());
    }
    Launch again(prefs);
    again.Frames(3);
    auto& cops = *again.game->Services().Resolve<model::ICopsProvider>();
    EXPECT_EQ(cops.Cops().size(), 6u);
    EXPECT_EQ(cops.GetOfficer(fired), nullptr);
    ASSERT_NE(cops.GetOfficer(rested), nullptr);
    EXPECT_TRUE(again.game->Services().Resolve<model::IOfficerBusyService>()->IsCopBusy(rested));
    std::size_t hired = 0;
    for (const auto& applicant : again.game->Services().Resolve<model::ILaborExchangeProvider>()->Applicants())
        hired += applicant->IsHired ? 1 : 0;
    EXPECT_EQ(hired, 1u);
    auto driver = again.Driver();
    driver.Click("AppUi/Windows/StationHudViewModel/TopBar/Staff");
    again.Frames(2);
    EXPECT_EQ(driver.ReadText(std::string(kStaff) + "/Count"), "Officers 6/8");
    EXPECT_TRUE(driver.IsActive(ListItems(again, staffItems)[0]->Require("Rest").Path()));
}

}  // namespace
}  // namespace precinct::startup
