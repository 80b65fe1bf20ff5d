// The investigation screens played through the real raycast on a new player with the briefing room
// built: a case is opened from the station HUD, taken, staffed, run on the game clock, skipped for hard
// currency, claimed and found in the archive; the gang window shows it caught. And the routes check
// their arguments, and every step of a case survives a reload.
#include <gtest/gtest.h>

#include "framework/canvas/Camera.h"
#include "framework/commands/CommandsProcessor.h"
#include "framework/routing/AppRouter.h"
#include "investigations/screens/CaseList.h"
#include "investigations/screens/CaseWindow.h"
#include "investigations/screens/GangWindow.h"
#include "model/investigations/InvestigationCommands.h"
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
#include "station/screens/StationInvestigations.h"

#ifdef PRECINCT_HAVE_SDL_RENDER
#include "framework/localization/LocalizationManager.h"
#include "platform/render_sdl/Screenshot.h"
#include "platform/render_sdl/SdlRenderBackend.h"
#include "platform/ui/Screen.h"
#include "startup/TextFit.h"
#endif

namespace precinct::startup {
namespace {

using testing::Launch;
using namespace std::chrono_literals;

constexpr const char* kCase = "case_dock_theft";  // the first case in Order: search the pier, raid the shed
// These node paths start at the UI root. Launch::Shown takes just the part after "AppUi/Windows/",
// because it searches below the window manager's node.
constexpr const char* kHud = "AppUi/Windows/StationHudViewModel";
constexpr const char* kList = "AppUi/Windows/InvestigationViewModel/Panel/Body";
constexpr const char* kWindow = "AppUi/Windows/InvestigationStagesViewModel";

// A day on which the harbour gang runs.
platform::UtcTime GangDay() {
    using namespace std::chrono;
    // sys_days counts whole days, so the cast gives midnight UTC of that day. Launch puts its fake
    // clock there, and from then on a test moves it with Pass.
    return time_point_cast<platform::TimeSpan>(sys_days{year{2026} / June / 1});
}

std::string At(const char* root, const std::string& rest) { return std::string(root) + "/" + rest; }

// A new player past the questionnaire, with the briefing room built: one case is active.
void StartWithBriefingRoom(Launch& launch) {
    // The answer runs no frame by itself, so the three frames after it let the game move on before
    // the station is used.
    launch.AnswerTheQuestionnaire();
    launch.Frames(3);
    auto& services = launch.game->Services();
    // The money comes first because buying the room is a real command that must succeed. What is
    // left of the balance is not fixed here, so later checks compare differences.
    services.Resolve<model::IWallet>()->AddCurrency("SoftCurrency", framework::CurrencyAmount(5000));
    // A failed ASSERT leaves this helper but not the test that called it, so the first failure in
    // the output is the one to read.
    ASSERT_TRUE(
        services.Resolve<framework::ICommandsProcessor>()->Execute(model::BuyRoomCommand{"room_briefing"}).Ok());
    launch.Frames(2);
}

// Returns a copy of the item pointers as they stand now. Fetch the list again after a step that
// adds or changes rows, as the tests below do.
std::vector<platform::Node*> ListItems(Launch& launch, const std::string& items) {
    return launch.Driver().Find(items).RequireComponent<platform::CollectionBinding>().Items();
}

// A press and release at the middle of a node, through the raycast; fails when something else is hit.
void ClickNode(Launch& launch, platform::Node& node) {
    // Layout runs before the rectangle is read, so that the centre and the raycast both use the
    // nodes' present places.
    launch.game->Ui().Layout();
    const platform::Vec2 at = node.RequireComponent<platform::RectTransform>().ScreenRect().Center();
    platform::Node* hit = launch.game->Ui().Raycast(at).Target;
    // A label or icon inside the node may be what the ray meets, so a descendant counts as a hit.
    // A window lying over the node does not, and the message names what was in the way.
    ASSERT_TRUE(hit && (hit == &node || hit->IsDescendantOf(node)))
        << node.Path() << " hit " << (hit ? hit->Path() : "nothing");
    launch.Driver().ClickAt(at);
    // Windows and bindings react on frames, so the caller can look at the result straight after
    // the click.
    launch.Frames(2);
}

using testing::FindIn;
using testing::StationScene;

void Click(Launch& launch, const std::string& path) { ClickNode(launch, launch.Driver().Find(path)); }

TEST(InvestigationScreen, ACaseIsWorkedFromTheHudToTheArchiveThroughTheRaycast) {
    // Launch keeps a pointer to the preferences, so they are declared first and outlive it.
    platform::MemoryPreferences prefs;
    Launch launch(prefs, {}, nullptr, GangDay());
    StartWithBriefingRoom(launch);
    auto& services = launch.game->Services();
    auto& feature = *services.Resolve<model::IInvestigationFeature>();
    auto& wallet = *services.Resolve<model::IWallet>();
    auto& seam = *services.Resolve<station::IStationInvestigations>();
    // This is the same view model that the window on screen is bound to. The test clicks nodes and
    // then reads the outcome here, without looking the object up again.
    auto window = services.Resolve<investigations::InvestigationStagesViewModel>();
    auto driver = launch.Driver();

    EXPECT_EQ(driver.ReadText(At(kHud, "Investigations/Content/Cases/Count/Value")), "1");
    Click(launch, At(kHud, "Investigations/Content/Cases"));
    ASSERT_TRUE(launch.Shown("InvestigationViewModel"));
    EXPECT_EQ(driver.ReadText(At(kList, "Carousel/Cases/Front/Title")), "Theft at the docks");
    Click(launch, At(kList, "Carousel/Cases/Front"));
    ASSERT_TRUE(launch.Shown("InvestigationStagesViewModel"));
    EXPECT_EQ(window->InvestigationId(), kCase);
    // The whole list is compared, so opening the case must have sent exactly one "case" event.
    EXPECT_EQ(launch.analytics->Texts("case", "status"), std::vector<std::string>{"watch"});

    Click(launch, At(kWindow, "Panel/Take"));
    EXPECT_TRUE(feature.FindState(kCase)->isTaken);
    EXPECT_FALSE(driver.IsActive(At(kWindow, "Panel/Take")));

    // The first step, outside the station: chosen, staffed in the picker and run on the clock.
    auto choices = ListItems(launch, At(kWindow, "Panel/Choices/Taken/Items"));
    ASSERT_EQ(choices.size(), 1u);
    ClickNode(launch, *choices[0]);
    // Choosing an action turns it into a stage row that still needs an officer, and the choices
    // hide until that stage is over.
    auto rows = ListItems(launch, At(kWindow, "Panel/Stages/Items"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(driver.IsActive(At(kWindow, "Panel/Choices")));
    ClickNode(launch, *rows[0]->Find("Officer"));
    ASSERT_TRUE(driver.IsActive(At(kWindow, "Picker/Panel")));
    // Confirm stays disabled until a card is chosen. Nothing is selected when the picker opens.
    EXPECT_FALSE(driver.IsInteractable(At(kWindow, "Picker/Panel/Frame/Confirm")));
    auto cards = ListItems(launch, At(kWindow, "Picker/Panel/Frame/Staff/Items"));
    ASSERT_FALSE(cards.empty());
    ClickNode(launch, *cards[0]);
    // Card 0 on screen stands for Staff().At(0). The id is noted before confirming and compared
    // with the officer the model put on the stage.
    const std::string officer = window->Picker().Staff().At(0)->Id();
    Click(launch, At(kWindow, "Picker/Panel/Frame/Confirm"));
    EXPECT_FALSE(driver.IsActive(At(kWindow, "Picker/Panel")));
    // HasActiveStage gives the running stage itself, empty when there is none, so it serves both
    // as a yes-or-no check and as access to CopId.
    ASSERT_TRUE(feature.HasActiveStage(kCase));
    EXPECT_EQ(feature.HasActiveStage(kCase)->CopId, officer);
    EXPECT_TRUE(window->IsInProgress());
    EXPECT_FALSE(seam.HasStageIn("room_briefing"));  // this step runs outside the station
    launch.Pass(150s);
    // The stage lasts about 300 s, so 150 s is half of it. The tolerance leaves room for small
    // differences in timing.
    EXPECT_NEAR(window->Stages().At(0)->Progress(), 0.5, 0.02);
    // 150 s and 151 s make 301 s, just past the end. The frames inside Pass then let the finished
    // stage be recorded.
    launch.Pass(151s);
    EXPECT_FALSE(feature.HasActiveStage(kCase));
    ASSERT_EQ(feature.FindState(kCase)->Steps.size(), 1u);
    EXPECT_TRUE(window->Stages().At(0)->Completed());
    EXPECT_FALSE(feature.FindState(kCase)->needView.has_value());  // the open window has shown it

    // The second step runs in the briefing room: its badge lights; the skip waits for the money.
    choices = ListItems(launch, At(kWindow, "Panel/Choices/Taken/Items"));
    ASSERT_EQ(choices.size(), 1u);
    ClickNode(launch, *choices[0]);
    rows = ListItems(launch, At(kWindow, "Panel/Stages/Items"));
    // The finished first stage keeps row 0 and the new one is added after it, which is why the
    // second stage is read from rows[1] from here on.
    ASSERT_EQ(rows.size(), 2u);
    ClickNode(launch, *rows[1]->Find("Officer"));
    ClickNode(launch, *ListItems(launch, At(kWindow, "Picker/Panel/Frame/Staff/Items"))[0]);
    Click(launch, At(kWindow, "Picker/Panel/Frame/Confirm"));
    ASSERT_TRUE(feature.HasActiveStage(kCase));
    EXPECT_TRUE(seam.HasStageIn("room_briefing"));

    // Its badge over the briefing room counts down; a tap on it opens the case list.
    auto& badges = FindIn<station::RoomBadges>(StationScene(launch));
    platform::Node* badge = badges.Badge("room_briefing");
    ASSERT_TRUE(badge && badge->ActiveSelf());
    EXPECT_TRUE(badge->Find("Running")->ActiveSelf());
    EXPECT_FALSE(badge->Find("Finished")->ActiveSelf());
    // Both windows are closed first, so that the list seen after the tap can only have been opened
    // by the badge.
    Click(launch, At(kWindow, "Panel/CloseButton"));
    Click(launch, "AppUi/Windows/InvestigationViewModel/Panel/CloseButton");
    ASSERT_FALSE(launch.Shown("InvestigationViewModel"));
    // The badge lives in the station scene, not in the UI, so its world position goes through the
    // camera to become a screen point. The 0.7 offsets move the point from the badge's origin onto
    // its face.
    const platform::Vec3 corner = badge->WorldPosition();
    auto& camera = *framework::FindMainCamera(StationScene(launch));
    driver.ClickAt(*camera.WorldToScreenPoint({corner.X + 0.7f, corner.Y + 0.7f, 0}));
    launch.Frames(2);
    ASSERT_TRUE(launch.Shown("InvestigationViewModel"));
    // The case window has to be open again before the skip, because a stage that ends in front of
    // the player counts as seen and leaves no mark on the badge.
    Click(launch, At(kList, "Carousel/Cases/Front"));
    ASSERT_TRUE(launch.Shown("InvestigationStagesViewModel"));

    // The skip costs 2, as the fall from 5 to 3 below shows, so a balance of 1 is too small and
    // the button must be disabled.
    wallet.SetCurrency("HardCurrency", framework::CurrencyAmount(1));
    launch.Frames(2);
    rows = ListItems(launch, At(kWindow, "Panel/Stages/Items"));
    platform::Node& skip = *rows[1]->Find("SkipArea/Running/Skip");
    // Asks the button afresh on each call, so the same check works before and after the balance
    // changes.
    auto interactable = [&skip] { return skip.RequireComponent<platform::Selectable>().IsInteractable(); };
    ASSERT_TRUE(skip.ActiveInHierarchy());
    EXPECT_FALSE(interactable());
    // A disabled button still takes the raycast, so this click does reach it. The stage going on
    // shows that the press was refused.
    ClickNode(launch, skip);
    EXPECT_TRUE(feature.HasActiveStage(kCase));  // too little hard currency: nothing happens
    wallet.SetCurrency("HardCurrency", framework::CurrencyAmount(5));
    launch.Frames(2);
    EXPECT_TRUE(interactable());
    ClickNode(launch, skip);
    EXPECT_FALSE(feature.HasActiveStage(kCase));
    // 5 less the price of 2 leaves 3. The refused press before it took nothing, since the balance
    // was set anew in between.
    EXPECT_EQ(wallet.GetCurrencyAmount("HardCurrency"), framework::CurrencyAmount(3));
    // Success comes with the last stage, but the case is not complete until its reward is claimed
    // further down.
    EXPECT_TRUE(feature.FindState(kCase)->IsSuccess());
    EXPECT_FALSE(seam.HasStageIn("room_briefing"));  // shown at once in the open window
    EXPECT_FALSE(badge->ActiveSelf());

    // The reward: the popup's claim pays the case and shows its result.
    ASSERT_TRUE(window->HasReward());
    // The balance is noted before the claim because it depends on the starting money and the
    // room's price. The check then needs only the difference of 150.
    const auto soft = wallet.GetCurrencyAmount("SoftCurrency");
    // This button just opens the popup. The money arrives with the Claim button inside it.
    Click(launch, At(kWindow, "Panel/Reward"));
    ASSERT_TRUE(driver.IsActive(At(kWindow, "RewardPopUp/Panel")));
    EXPECT_EQ(driver.ReadText(At(kWindow, "RewardPopUp/Panel/Frame/Rewards/Soft/Amount")), "150");
    EXPECT_FALSE(driver.IsActive(At(kWindow, "RewardPopUp/Panel/Frame/Rewards/Hard")));
    Click(launch, At(kWindow, "RewardPopUp/Panel/Frame/Claim"));
    EXPECT_EQ(wallet.GetCurrencyAmount("SoftCurrency"), soft + framework::CurrencyAmount(150));
    EXPECT_TRUE(feature.FindState(kCase)->isComplete);
    ASSERT_TRUE(driver.IsActive(At(kWindow, "Panel/Result/Content")));
    EXPECT_EQ(window->Result().QuestsCompleted(), 2);
    EXPECT_EQ(window->Result().ExperienceGained(), 15);
    EXPECT_EQ(window->Result().Officers().Count(), 1u);  // one officer on both stages
    Click(launch, At(kWindow, "Panel/CloseButton"));
    ASSERT_TRUE(launch.Shown("InvestigationViewModel"));  // the list it was opened from
    // The claimed case left the active ones: the next case in order takes the free place.
    EXPECT_EQ(driver.ReadText(At(kList, "Carousel/Cases/Front/Title")), "Fire at the warehouse");
    Click(launch, "AppUi/Windows/InvestigationViewModel/Panel/CloseButton");

    // The archive holds the claimed case; the gang window shows its criminal caught.
    Click(launch, At(kHud, "Investigations/Content/Archive"));
    ASSERT_TRUE(launch.Shown("InvestigationViewModel"));
    auto archived = ListItems(launch, At(kList, "ArchiveHolder/Archive/List/Items"));
    ASSERT_EQ(archived.size(), 1u);
    EXPECT_EQ(driver.ReadText(archived[0]->Path() + "/Title"), "Theft at the docks");
    Click(launch, "AppUi/Windows/InvestigationViewModel/Panel/CloseButton");

    Click(launch, At(kHud, "TopBar/Gang/Shown/Button"));
    ASSERT_TRUE(launch.Shown("GangViewModel"));
    const std::string member = "AppUi/Windows/GangViewModel/Panel/Members/Member1";
    EXPECT_EQ(driver.ReadText(member + "/Known/Name"), "Crate Joe");
    EXPECT_TRUE(driver.IsActive(member + "/Known/Caught"));
    EXPECT_FALSE(driver.IsActive("AppUi/Windows/GangViewModel/Panel/Members/Member4/Known"));
    // Pressing a caught member leads to the case: the gang window closes and the case window opens
    // in its place.
    Click(launch, member);
    EXPECT_FALSE(launch.Shown("GangViewModel"));
    EXPECT_TRUE(launch.Shown("InvestigationStagesViewModel"));
    // The log covers the whole launch, so checking it last takes in every window opened on the
    // way.
    EXPECT_TRUE(launch.BindingsClean());
}

TEST(InvestigationScreen, ThePickerStartsEmptyKeepsOneChoiceAndAFinishedStageBadgeOpensItsCase) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs, {}, nullptr, GangDay());
    StartWithBriefingRoom(launch);
    auto& services = launch.game->Services();
    auto& feature = *services.Resolve<model::IInvestigationFeature>();
    auto window = services.Resolve<investigations::InvestigationStagesViewModel>();
    const std::string id = std::string("investigationId=") + kCase;
    launch.Route("Investigation/Take?" + id);
    // This route names its parameter "action", while FillOfficer and Do call it "actionId". The
    // names must match, or the route is not found.
    launch.Route("Investigation/SelectCop?" + id + "&action=dock_search_pier");
    auto& picker = window->Picker();
    ASSERT_TRUE(picker.IsVisible());
    ASSERT_GE(picker.Staff().Count(), 2u);
    // Collects every selected position instead of stopping at the first, so two cards selected at
    // once would show up as a failure.
    auto selected = [&picker] {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < picker.Staff().Count(); ++i)
            if (picker.Staff().At(i)->GameplayOfficerInfo().IsSelected()) at.push_back(i);
        return at;
    };
    EXPECT_FALSE(picker.HasSelected());
    picker.SelectCop();  // nothing chosen: nothing happens
    EXPECT_TRUE(picker.IsVisible());
    picker.Staff().At(0)->Click();
    picker.Staff().At(1)->Click();
    EXPECT_EQ(selected(), std::vector<std::size_t>{1});
    picker.Close();
    launch.Route("Investigation/SelectCop?" + id + "&action=dock_search_pier");
    EXPECT_TRUE(selected().empty());  // every opening starts without a choice
    EXPECT_FALSE(picker.HasSelected());
    // Here copId is a position in the picker's list, so 0 means the first card. In
    // Investigation/Do the same parameter holds the officer's id.
    launch.Route("Investigation/FillOfficer?" + id + "&actionId=dock_search_pier&copId=0");
    EXPECT_EQ(selected(), std::vector<std::size_t>{0});
    // Confirms the picker as it stands: the stage starts with the officer filled in above, and the
    // picker closes.
    launch.Route("Investigation/TutorialDo");
    ASSERT_TRUE(feature.HasActiveStage(kCase));
    EXPECT_EQ(feature.HasActiveStage(kCase)->CopId, picker.Staff().At(0)->Id());
    EXPECT_FALSE(picker.IsVisible());

    // With the window closed, the stage in the briefing room ends unseen: its badge shows the mark.
    launch.Pass(301s);
    // The window closes only after the first stage has ended in view, so the second stage is the
    // one that finishes unseen.
    window->Close();
    launch.Frames(1);
    const std::string officer = picker.Staff().At(0)->Id();
    launch.Route("Investigation/Do?" + id + "&actionId=dock_raid_shed&copId=" + officer);
    ASSERT_TRUE(feature.HasActiveStage(kCase));
    launch.Pass(601s);
    platform::Node* badge = FindIn<station::RoomBadges>(StationScene(launch)).Badge("room_briefing");
    ASSERT_TRUE(badge->ActiveSelf());
    EXPECT_TRUE(badge->Find("Finished")->ActiveSelf());
    EXPECT_FALSE(badge->Find("Running")->ActiveSelf());
    // With a finished stage the badge opens the case itself as well as the list, so both windows
    // are expected.
    badge->RequireComponent<station::InvestigationStatusViewModel>().OnClick();
    launch.Frames(2);
    EXPECT_TRUE(launch.Shown("InvestigationStagesViewModel"));
    EXPECT_TRUE(launch.Shown("InvestigationViewModel"));
    EXPECT_FALSE(badge->ActiveSelf());  // the case window has shown the finished stage
    // Both windows are closed so that the next check cannot pass on a window left open.
    window->Close();
    services.Resolve<investigations::InvestigationViewModel>()->Close();
    launch.Frames(1);
    // The entry's information button opens the first active case, where its target is described.
    launch.Driver().Click(std::string(kHud) + "/Investigations/Content/Info");
    launch.Frames(2);
    EXPECT_TRUE(launch.Shown("InvestigationStagesViewModel"));

    // The list's archive switch keeps the cards; App/Gang fills the gang window, Investigation/Gang not.
    auto list = services.Resolve<investigations::InvestigationViewModel>();
    launch.Route("Investigation/Archive");
    EXPECT_TRUE(list->IsArchive());
    EXPECT_EQ(list->ActiveInvestigationId(), kCase);
    launch.Route("Investigation/List");
    EXPECT_FALSE(list->IsArchive());
    auto gang = services.Resolve<investigations::GangViewModel>();
    launch.Route("Investigation/Gang");
    EXPECT_TRUE(launch.Shown("GangViewModel"));
    EXPECT_FALSE(gang->HasGang());
    launch.Route("App/Gang");
    EXPECT_TRUE(gang->HasGang());
    EXPECT_EQ(gang->GangName(), "LidGang_gang_harbor");
    // The full list in order is compared, so a gang event sent twice or left out fails here.
    EXPECT_EQ(launch.analytics->Texts("gang", "action"),
              (std::vector<std::string>{"case_started", "window_open", "window_open", "window_open"}));
}

TEST(InvestigationScreen, RoutesRefuseUnknownCasesActionsAndOfficerPositions) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    StartWithBriefingRoom(launch);
    struct Case {
        std::string Route;
        const char* Line;  // the error the router logs
    };
    // A missing parameter and an empty one fail differently: without investigationId no route
    // matches, while with an empty value the route is found and the value is refused. In the row
    // with both a bad action and a bad officer, the action is the one reported.
    for (const Case& c : std::vector<Case>{
             {"Investigation/Info?investigationId=nope", "no investigation 'nope'"},
             {"Investigation/Info", "Can not find any action='Info'"},
             {"Investigation/Take?investigationId=", "has no value"},
             {std::string("Investigation/SelectAction?investigationId=") + kCase + "&action=fire_inspect_ruins",
              "no action 'fire_inspect_ruins'"},
             {std::string("Investigation/FillOfficer?investigationId=") + kCase + "&actionId=dock_search_pier&copId=99",
              "officer position 99 outside"},
             {std::string("Investigation/Do?investigationId=") + kCase + "&actionId=nope&copId=x", "no action 'nope'"},
             {"Investigation/Complete?investigationId=nope", "no investigation 'nope'"},
         }) {
        // Cleared for each row, so that a line logged by an earlier route cannot satisfy this one.
        launch.log.Clear();
        launch.Route(c.Route);
        EXPECT_TRUE(launch.log.Contains(c.Line)) << c.Route << "\n" << ::testing::PrintToString(launch.log.Texts());
        // Route does not throw on failure, so the log is where it shows: one line gives the cause
        // and another marks the route as failed.
        EXPECT_TRUE(launch.log.Contains("Routed to " + c.Route + " FAILED")) << c.Route;
    }
    // A refused command still completes its route: the officer is busy on nothing, the case not ended.
    launch.log.Clear();
    launch.Route(std::string("Investigation/Complete?investigationId=") + kCase);
    EXPECT_TRUE(launch.log.Contains(" not finished"));
    EXPECT_TRUE(launch.log.Contains("SUCCESS"));
}

// One step of the case, by route, and what the reopened case window must show after it.
struct Step {
    // Used in failure messages, and in the drawing test also as the first part of the picture's
    // file name.
    const char* Name;
    std::function<void(Launch&)> Act;
};

// Each step runs in a launch of its own, which is then destroyed. A second launch on the same
// preferences and at the same time must show the same case and hold the same data.
TEST(InvestigationScreen, EveryStepOfACaseSurvivesAReload) {
    platform::MemoryPreferences prefs;
    // Every Launch has its own clock, so the time is carried from one to the next by hand, as the
    // preferences carry the progress.
    platform::UtcTime now{};
    std::string officer;
    {
        Launch launch(prefs, {}, nullptr, GangDay());
        StartWithBriefingRoom(launch);
        officer = launch.game->Services().Resolve<model::ICopsProvider>()->Cops().front()->Id;
        now = launch.utc.UtcNow();
    }
    const std::string info = std::string("Investigation/Info?investigationId=") + kCase;
    // Builds the action that starts a stage. The officer is captured by reference and outlives the
    // steps, while the action name is copied because the parameter is gone when the inner lambda
    // runs.
    auto start = [&officer](const char* action) {
        return [&officer, action](Launch& l) {
            l.Route(std::string("Investigation/Do?investigationId=") + kCase + "&actionId=" + action +
                    "&copId=" + officer);
        };
    };
    // The order matters, since each step works on what the one before it saved. The first stage's
    // 150 s and 151 s fall in different launches, so its running time has to survive the reloads
    // too.
    const std::vector<Step> steps{
        {"take", [](Launch& l) { l.Route(std::string("Investigation/Take?investigationId=") + kCase); }},
        {"start the first stage", start("dock_search_pier")},
        {"half way", [](Launch& l) { l.Pass(150s); }},
        {"first stage done", [](Launch& l) { l.Pass(151s); }},
        {"start the second stage", start("dock_raid_shed")},
        {"second stage done", [](Launch& l) { l.Pass(601s); }},
        {"claim", [](Launch& l) { l.Route(std::string("Investigation/Complete?investigationId=") + kCase); }},
    };
    // Starts empty, so the first step always counts as a change.
    std::string previous;
    for (const Step& step : steps) {
        std::string saved, shown;
        // Joins the window's state into one string that is easy to compare. A taken case with one
        // stage running, no reward, not complete and 150 s left reads "11100:150".
        auto snapshot = [&](Launch& l) {
            auto window = l.game->Services().Resolve<investigations::InvestigationStagesViewModel>();
            std::string s = std::to_string(window->IsTaken()) + std::to_string(window->Stages().Count()) +
                            std::to_string(window->IsInProgress()) + std::to_string(window->HasReward()) +
                            std::to_string(window->IsComplete());
            // The time left is added because the half-way step may change nothing else. It is cut
            // to whole seconds.
            if (auto active = l.game->Services().Resolve<model::IInvestigationFeature>()->HasActiveStage(kCase))
                s += ":" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(active->TimeLeft).count());
            return s;
        };
        {
            Launch launch(prefs, {}, nullptr, now);
            launch.Frames(3);
            step.Act(launch);
            // Opening the case fills the view model that the snapshot reads, so both launches take
            // this route first.
            launch.Route(info);
            shown = snapshot(launch);
            // Copied out before the launch ends, and read after the window opened, because showing
            // a finished stage changes the saved state. The second launch reads its data at the
            // same point.
            saved = *launch.game->Services().Resolve<model::InvestigationsModel>()->GetData();
            now = launch.utc.UtcNow();
        }
        EXPECT_NE(shown, previous) << step.Name << " changed nothing";
        previous = shown;
        Launch again(prefs, {}, nullptr, now);
        again.Frames(3);
        again.Route(info);
        EXPECT_EQ(snapshot(again), shown) << step.Name;
        // Compares the complete saved data, which also catches differences that the short snapshot
        // leaves out.
        EXPECT_EQ(*again.game->Services().Resolve<model::InvestigationsModel>()->GetData(), saved) << step.Name;
    }
}

#ifdef PRECINCT_HAVE_SDL_RENDER

// A case mid-way, its officer picker, its reward popup and the gang window, drawn at phone size in both
// languages: each a picture, with every text inside its rectangle.
TEST(InvestigationScreen, TheWindowsDrawnAtPhoneSizeInBothLanguagesArePicturesWithEveryTextInsideItsRect) {
    // The font library is started only if it is not running yet, so the test works alone or after
    // others that used it.
    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
    testing::SoftwareScreen drawn;
    ASSERT_TRUE(drawn.renderer);
    auto& screen = drawn.screen;
    auto& backend = drawn.backend;
    auto& renderer = drawn.renderer;
    platform::MemoryPreferences prefs;
    {
        // The launch points at the screen and backend declared outside this block, so it is gone
        // before they are.
        Launch launch(prefs, {}, &screen, GangDay(), &backend);
        StartWithBriefingRoom(launch);
        auto& services = launch.game->Services();
        auto window = services.Resolve<investigations::InvestigationStagesViewModel>();
        const auto& cops = services.Resolve<model::ICopsProvider>()->Cops();
        const std::string id = std::string("investigationId=") + kCase;
        launch.Route("Investigation/Take?" + id);
        launch.Route("Investigation/Do?" + id + "&actionId=dock_search_pier&copId=" + cops.front()->Id);
        launch.Pass(301s);
        launch.Route("Investigation/Do?" + id + "&actionId=dock_raid_shed&copId=" + cops.front()->Id);
        // The first stage is over and the second is 200 s in, which puts a finished and a running
        // row in the same picture.
        launch.Pass(200s);

        precinct::testing::TempDir scratch;
        // With the variable set, the pictures stay in that directory for viewing. Otherwise they
        // go to the test's own scratch directory.
        const char* wanted = std::getenv("PRECINCT_SCREENSHOT_DIR");
        const std::filesystem::path dir = wanted ? std::filesystem::path(wanted) : scratch.Path();
        // Each entry starts from the screen the one before it left, so they cannot be reordered:
        // the reward entry closes the picker, and the gang entry claims the reward and closes the
        // case window.
        const std::vector<Step> screens{
            {"case", [&](Launch& l) { l.Route("Investigation/Info?" + id); }},
            {"picker",
             [&](Launch& l) {
                 l.Route("Investigation/SelectCop?" + id + "&action=dock_raid_shed");
                 l.Route("Investigation/FillOfficer?" + id + "&actionId=dock_raid_shed&copId=1");
             }},
            {"reward",
             [&](Launch& l) {
                 window->Picker().Close();
                 // 200 s and 401 s make 601 s, enough to end the second stage, so there is a
                 // reward to take.
                 l.Pass(401s);
                 window->TakeReward();
                 l.Frames(1);
             }},
            {"gang",
             [&](Launch& l) {
                 window->RewardPopUp().GetReward();
                 l.Frames(2);
                 window->Close();
                 l.Route("App/Gang");
             }},
        };
        for (const Step& shown : screens) {
            shown.Act(launch);
            for (const char* locale : {"English", "Russian"}) {
                SCOPED_TRACE(std::string(shown.Name) + " " + locale);
                // The language changes with the window already open, and the frames after it let
                // the texts update before they are drawn.
                services.Resolve<framework::ILocalizationManager>()->SetLocale(locale);
                launch.Frames(2);
                SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
                // Wipes the last picture so that nothing of it shows through, and the backend is
                // invalidated to make it draw the frame again.
                SDL_RenderClear(renderer.get());
                backend.Invalidate();
                ASSERT_TRUE(backend.Draw());
                platform::SaveScreenshot(*renderer, dir / (std::string(shown.Name) + "_" + locale + ".png"));
                auto shot = platform::ReadOutput(*renderer);
                ASSERT_TRUE(shot);
                EXPECT_GT(testing::PointsUnlikeTheCorner(*shot), 500) << "the picture is nearly one flat colour";
                // Compared with an empty list, so that a failure prints the texts that do not fit.
                EXPECT_EQ(testing::TextsOutsideTheirRects(backend.LastFrame()), std::vector<std::string>{});
            }
        }
        EXPECT_TRUE(launch.Shown("GangViewModel"));
        EXPECT_TRUE(services.Resolve<model::IInvestigationFeature>()->FindState(kCase)->isComplete);
    }
}

#endif

}  // namespace
}  // namespace precinct::startup
