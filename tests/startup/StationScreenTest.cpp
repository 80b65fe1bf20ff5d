// The station screen played through the real raycast on a new player: a building site tapped opens
// the room window, the room is built, an item bought and upgraded, and all of it is saved.
#include <gtest/gtest.h>

#include "framework/canvas/Camera.h"
#include "framework/routing/AppRouter.h"
#include "model/station/PoliceStation.h"
#include "model/wallet/IWallet.h"
#include "platform/log/Errors.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/ui/Graphic.h"
#include "startup/LaunchFixture.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "station/scene/StationScene.h"
#include "station/screens/RoomWindow.h"

namespace precinct::startup {
namespace {

using testing::Launch;
constexpr const char* kPanel = "AppUi/Windows/RoomWindowViewModel/Panel";

void AnswerTheQuestionnaire(Launch& launch) {
    auto form = launch.game->Services().Resolve<PlayerAnalyticsWindowViewModel>();
    form->SetMale(true);
    form->ButtonPlayerAnalytics();
}

platform::Scene& StationScene(Launch& launch) {
    for (platform::Scene* scene : launch.game->World().LoadedScenes())
        if (scene->Name() == "Station") return *scene;
    throw std::runtime_error("no station scene");
}

template <class T>
T& FindIn(platform::Scene& scene) {
    for (platform::Node* root : scene.Roots())
        if (auto found = root->GetComponentsInChildren<T>(true); !found.empty()) return *found.front();
    throw std::runtime_error("not in the scene");
}

// The screen point over the middle of a world rectangle.
platform::Vec2 ScreenPointOf(Launch& launch, platform::Rect area) {
    auto& camera = *framework::FindMainCamera(StationScene(launch));
    return *camera.WorldToScreenPoint({area.X + area.Width / 2, area.Y + area.Height / 2, 0});
}

bool Has(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

TEST(StationScreen, ABuildingSiteIsBuiltAndFurnishedFromTheStationAndStaysAfterAReload) {
    platform::MemoryPreferences prefs;
    {
        Launch launch(prefs);
        AnswerTheQuestionnaire(launch);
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

        driver.Click(std::string(kPanel) + "/NotBuilt/Build");
        launch.Frames(2);
        auto& station = *launch.game->Services().Resolve<model::IPoliceStation>();
        ASSERT_NE(station.GetRoom("room_lockers"), nullptr);
        EXPECT_TRUE(Has(view.InstanceKeys(), "room_lockers|Station/Rooms/Lockers_1"));
        EXPECT_FALSE(Has(view.InstanceKeys(), "room_lockers|site"));

        auto window = launch.game->Services().Resolve<station::RoomWindowViewModel>();
        window->SwitchToItem(0);
        launch.Frames(1);
        driver.Click(std::string(kPanel) + "/Built/NotOwned/Buy");
        launch.Frames(2);
        ASSERT_NE(station.GetItem("item_lockers_cabinet"), nullptr);
        EXPECT_TRUE(Has(view.InstanceKeys(), "item_lockers_cabinet|Station/Items/LockersCabinet_1"));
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
    AnswerTheQuestionnaire(launch);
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
    run("StationScene/CloseWindow").Result();
    run("StationScene/CloseWindow").Result();
    EXPECT_FALSE(launch.Shown("RoomWindowViewModel"));
}

// The HUD is made when the run starts, before the configuration and the new player exist.
TEST(StationScreen, TheHudCountsANewPlayersCurrenciesWithTheirIcons) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    AnswerTheQuestionnaire(launch);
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
}

}  // namespace
}  // namespace precinct::startup
