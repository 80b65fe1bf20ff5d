// The patrol screen played through the real raycast: a call opened, officers picked with the chance
// shown, the pick sent, a token dragged onto a call, questions answered, and the day's result read and
// left for the next day. Each window closes and the day runs on.
#include <gtest/gtest.h>

#include "ecs/state/GameState.h"
#include "framework/routing/AppRouter.h"
#include "model/officers/CopsProvider.h"
#include "model/signals/GenericSignal.h"
#include "model/wallet/IWallet.h"
#include "patrol/SimulationData.h"
#include "patrol/systems/EcsExtension.h"
#include "patrol/ui/CallWindowViewModels.h"
#include "patrol/ui/ChoicePopupViewModel.h"
#include "patrol/ui/DayScreens.h"
#include "patrol/ui/GameplayCallMarkViewModel.h"
#include "patrol/ui/HotbarViewModel.h"
#include "patrol/ui/ResultWindowViewModel.h"
#include "platform/binding/DataContext.h"
#include "platform/di/SignalBus.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/tasks/RunDetached.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "startup/ApplicationController.h"
#include "startup/LaunchFixture.h"
#include "startup/SceneHub.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"

namespace precinct::startup {
namespace {

using testing::Launch;
using namespace patrol;

// Paths of nodes as the UI driver looks them up. The four windows sit under AppUi, while the call
// marks belong to the HUD under GameplayUi. The last part of each window's path before Panel or
// Bar is also the name that Shown() takes.
constexpr const char* kCall = "AppUi/Windows/GameplayCallFullInfoViewModel/Panel";
constexpr const char* kPopup = "AppUi/Windows/GameplayCallPopupViewModel/Panel";
constexpr const char* kResult = "AppUi/Windows/GameplayIncidentMatchResultViewModel/Panel";
constexpr const char* kTokens = "AppUi/Windows/OfficersHotbarViewModel/Bar/Tokens";
constexpr const char* kMarks = "GameplayUi/GameplayUi/Hud/Content/Marks";

// A list's items share their template's name: they are told apart by position.
void NameItems(Launch& launch, const std::string& list, const std::string& prefix) {
    // The numbers start at 0 and follow the order of the children, so a test can treat "Card2" and
    // Officers()[2] as the same entry. Call this once the list is on screen, and again after its
    // window has been reopened, before looking an item up by its numbered name.
    auto driver = launch.Driver();
    int i = 0;
    for (platform::Node* item : driver.Find(list).Children()) item->SetName(prefix + std::to_string(i++));
}

// Returns the incident indices, not entity ids, of calls that are active and have no car assigned.
// It reads the last simulated snapshot, so a dispatch shows here only after the simulation has
// run. The result is a copy that goes stale once frames run: act on one call, then ask again.
std::vector<int> OpenCalls(const SimulationData& day) {
    std::vector<int> calls;
    const auto& snapshot = day.LastSimulated();
    for (const auto [id, incident] : snapshot.GetAll(ecs::IncidentComponent::Default))
        if (snapshot.Has(id, ecs::ActiveIncidentComponent::Default) &&
            !EcsExtension::GetCarEntity(snapshot, incident.Index))
            calls.push_back(incident.Index);
    return calls;
}

// Gives each test its own launch on in-memory preferences, with a patrol day already started and
// the generic signals being recorded. Tests drive it by routes or pointer input, then run frames
// before checking the outcome.
class PatrolScreen : public ::testing::Test {
protected:
    // The order matters: the questionnaire is answered before anything else uses the screen, the
    // signals are subscribed to before the day begins, and the hook runs while the services exist
    // but the day does not.
    void SetUp() override {
        launch = std::make_unique<Launch>(prefs);
        launch->AnswerTheQuestionnaire();
        launch->Frames(3);
        // Names are appended in the order they fire, for as long as the subscription in signals is
        // held. Tests clear the list first and then compare all of it, so an extra signal fails
        // them just as a missing one does.
        signals = launch->game->Services().Resolve<platform::SignalBus>()->Subscribe<model::GenericSignal>(
            [this](const model::GenericSignal& s) { fired.push_back(s.Name()); });
        BeforeTheDay();
        StartDay("");
    }
    // Override this to change the player's state before the patrol loads, such as adding officers
    // that the day should include.
    virtual void BeforeTheDay() {}
    // Enters the patrol through the router and skips the pre-patrol window. The route runs
    // detached, so the frames afterwards are what let it load. A test may call this again to
    // replace the day from SetUp with one from another pool; day then points to the new
    // simulation.
    void StartDay(const std::string& pool) {
        platform::RunDetached(Services().Resolve<framework::IAppRouter>()->Run(
                                  framework::AppPath("Application/LoadPatrol?poolId=" + pool + "&skipMainScreen=true")),
                              launch->log);
        launch->Frames(8);
        // This can leave day null when the load did not get that far, which is why tests assert it
        // before use.
        day = Services().Resolve<ISceneHub>()->TryToResolve<SimulationData>();
    }
    platform::Container& Services() { return launch->game->Services(); }
    std::shared_ptr<OfficersHotbarViewModel> hotbar() { return Services().Resolve<OfficersHotbarViewModel>(); }
    // Only starts the route. Callers run at least one frame before they look at what it opened.
    void Route(const std::string& route) {
        platform::RunDetached(Services().Resolve<framework::IAppRouter>()->Run(framework::AppPath(route)), launch->log);
    }
    // The condition is tested before each frame, so one that already holds costs no frames, and
    // once more after the last. The default limit is 60 * 300 = 18000 frames. The condition may
    // click or run frames itself, and frames run inside it do not count towards the limit.
    bool RunUntil(const std::function<bool()>& done, int frames = 60 * 300) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            launch->Frames(1);
        }
        return done();
    }
    // Opens the call by its route (the mark's click), picks the first free card and sends.
    void SendFirstFree(int call) {
        Route("Gameplay/ShowCall?callId=" + day->Parameters().GetCallConfig(call).Id);
        launch->Frames(1);
        NameItems(*launch, std::string(kCall) + "/Officers/Cards", "Card");
        auto window = Services().Resolve<GameplayCallFullInfoViewModel>();
        const auto& cards = window->Officers();
        // A card that is hidden or unavailable is skipped but still counted, so i keeps matching
        // the number NameItems gave its node.
        for (std::size_t i = 0; i < cards.Count(); ++i) {
            if (!cards[i]->IsVisible() || !cards[i]->GameplayOfficerInfo().IsAvailable()) continue;
            launch->Driver().Click(std::string(kCall) + "/Officers/Cards/Card" + std::to_string(i));
            launch->Frames(1);
            launch->Driver().Click(std::string(kCall) + "/Open/Send");
            launch->Frames(1);
            return;
        }
        // Nobody is free. An open call window pauses the day, so it has to be closed here or the
        // officers out on calls would never come back.
        launch->Driver().Click(std::string(kCall) + "/CloseButton");
        launch->Frames(1);
    }

    // Declared before launch, so it is destroyed after the program that was started on it.
    platform::MemoryPreferences prefs;
    std::unique_ptr<Launch> launch;
    std::shared_ptr<SimulationData> day;
    platform::SignalSubscription signals;
    std::vector<std::string> fired;
};

TEST_F(PatrolScreen, ACallIsPickedForAndSentFromItsWindowAndTheDayRunsOn) {
    ASSERT_TRUE(day);
    EXPECT_TRUE(launch->Shown("OfficersHotbarViewModel"));
    ASSERT_TRUE(RunUntil([&] { return !OpenCalls(*day).empty(); }));
    const int call = OpenCalls(*day).front();
    Route("Gameplay/ShowCall?callId=" + day->Parameters().GetCallConfig(call).Id);
    launch->Frames(1);
    ASSERT_TRUE(launch->Shown("GameplayCallFullInfoViewModel"));
    EXPECT_TRUE(day->IsPausedBy(PauseReason::CallWindow));
    auto window = Services().Resolve<GameplayCallFullInfoViewModel>();
    auto& common = window->CommonPart();
    // This is the starting point for the checks after the pick: with no officer the chance is Low
    // and sending is disabled.
    EXPECT_EQ(common.LidSuccessChance(), model::CallSuccessChance::Low);  // nobody picked
    EXPECT_FALSE(launch->Driver().IsInteractable(std::string(kCall) + "/Open/Send"));
    EXPECT_EQ(launch->Driver().ReadText(std::string(kCall) + "/Name"), "Cat up a tree");
    const model::CallConfig& config = day->Parameters().GetCallConfig(call);
    EXPECT_EQ(launch->Driver().Find(std::string(kCall) + "/Crime/Icon").GetComponent<platform::Image>()->SpritePath(),
              config.IconPath);

    NameItems(*launch, std::string(kCall) + "/Officers/Cards", "Card");
    launch->Driver().Click(std::string(kCall) + "/Officers/Cards/Card0");
    launch->Frames(1);
    EXPECT_EQ(common.SelectedCount(), 1);
    EXPECT_GT(window->Probability(), 0.0f);
    EXPECT_NE(common.LidSuccessChance(), model::CallSuccessChance::Low);
    EXPECT_TRUE(window->Officers()[0]->GameplayOfficerInfo().IsSelected());
    // Low has just been ruled out, so one of two wordings is expected, chosen by IsHigh().
    EXPECT_EQ(launch->Driver().ReadText(std::string(kCall) + "/Open/Chance/Band"),
              common.IsHigh() ? "High chance of success" : "Fair chance of success");
    // The id is kept because it finds the officer in the simulation after the window has closed,
    // and later proves that the report lists the same officer.
    const std::string sent = window->Officers()[0]->Id();
    EXPECT_FALSE(
        launch->Driver().IsActive(std::string(kCall) + "/Officers/Cards/Card0/Report/Gained"));  // open: no report

    launch->Driver().Click(std::string(kCall) + "/Open/Send");
    // Dispatch takes effect on a simulation tick, not on the click, so the officer's car component
    // is looked for only after these frames.
    launch->Frames(2);
    EXPECT_FALSE(launch->Shown("GameplayCallFullInfoViewModel"));
    EXPECT_FALSE(day->IsPaused());
    const auto officer = EcsExtension::GetOfficerEntity(day->LastSimulated(), day->Parameters().GetCopIndex(sent));
    EXPECT_TRUE(day->LastSimulated().Has(*officer, ecs::OfficerInCarComponent::Default));

    // The report names what the officer gained: the pool's experience for the call when it succeeded.
    auto list = Services().Resolve<ISceneHub>()->TryToResolve<NotificationListModel>();
    const model::CallResult* record = nullptr;
    // Waits for the call's entry to be done and also for the day to be running, so that the report
    // is not opened while something else holds the pause.
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& entry : list->Entries())
            if (entry.IsDone && entry.IncidentIndex == call) record = entry.CallInfo;
        return record && !day->IsPaused();
    }));
    launch->Frames(1);
    Route("Gameplay/ClickNotification?callId=" + config.Id);
    launch->Frames(1);
    ASSERT_TRUE(common.IsCallFinished());
    const auto& card = *window->Officers()[0];
    EXPECT_EQ(card.Id(), sent);
    // The chance is not certain, so the call may also fail. The exact experience is checked only
    // for a completed call, while the text below must match the card's own delta either way: a
    // delta of 5 reads "+5 XP".
    if (record->State == model::CallState::Completed) {
        EXPECT_EQ(card.ExperienceDelta(), day->Result().Pool().GetExp(config.Difficulty));
    }
    // The window has been closed and reopened since its cards were numbered, so they are numbered
    // again before Card0 is looked up.
    NameItems(*launch, std::string(kCall) + "/Officers/Cards", "Card");
    EXPECT_TRUE(launch->Driver().IsActive(std::string(kCall) + "/Officers/Cards/Card0/Report/Gained"));
    EXPECT_EQ(launch->Driver().ReadText(std::string(kCall) + "/Officers/Cards/Card0/Report/Gained"),
              "+" + std::to_string(card.ExperienceDelta()) + " XP");
    EXPECT_TRUE(launch->BindingsClean());
}

TEST_F(PatrolScreen, ATokenDraggedOverACallsMarkLightsItAndDroppedThereMarksItsOfficerElsewhereItFliesBack) {
    ASSERT_TRUE(RunUntil([&] { return !OpenCalls(*day).empty(); }));
    launch->Frames(1);
    // A mark of an open call that the pointer reaches through the raycast.
    platform::Node* hit = nullptr;
    GameplayCallMarkViewModel* mark = nullptr;
    for (platform::Node* node : launch->Driver().Find(kMarks).Children()) {
        platform::Node* candidate = node->Find("Body/Hit");
        auto* model = dynamic_cast<GameplayCallMarkViewModel*>(node->GetComponent<platform::DataContext>()->Model());
        if (!candidate || !candidate->ActiveInHierarchy() || !model) continue;
        const auto open = OpenCalls(*day);
        if (std::find(open.begin(), open.end(), model->IncidentIndex) == open.end()) continue;
        const platform::Vec2 centre = candidate->GetComponent<platform::RectTransform>()->ScreenRect().Center();
        // The raycast must return this very node. A mark covered by another one or by a window is
        // passed over, as a drop at its centre would land on something else. If several qualify,
        // the last is used.
        if (launch->game->Ui().Raycast(centre).Target == candidate) hit = candidate, mark = model;
    }
    ASSERT_TRUE(hit) << "no mark of an open call can be reached";
    const int call = mark->IncidentIndex;
    // Read before the drop, as the starting value for the mark's remaining power checked at the
    // end.
    const int required = day->Parameters().GetCallConfig(call).RequiredExpSum;
    const platform::Vec2 target = hit->GetComponent<platform::RectTransform>()->ScreenRect().Center();

    NameItems(*launch, kTokens, "Token");
    const std::string token = std::string(kTokens) + "/Token0/Handle";
    const platform::Vec2 home = launch->Driver().CenterOf(token);
    // Drops the signals fired while the day was starting and running, so that the comparison below
    // sees only this drag.
    fired.clear();
    launch->Driver().Drag(home, home + platform::Vec2{0, 300});  // over nothing
    // Time for the token to fly back. Its height must then match the starting one to within half a
    // unit.
    launch->Frames(30);
    EXPECT_NEAR(launch->Driver().CenterOf(token).Y, home.Y, 0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"hover_cop", "end_hover_cop"}));
    // After a drop over nothing the index still names the dragged officer, 0. Only the drop on a
    // call below is expected to set it to -1.
    EXPECT_EQ(day->Temp.draggedCopIndex, 0);

    // Held over the mark, the mark lights; let go there, the officer is marked for the call.
    fired.clear();
    // The pointer is driven by hand here because the mark has to be inspected between the last
    // move and the release, which a single Drag call leaves no room for.
    auto& events = launch->game->Events();
    events.PointerDown(0, home);
    // Twelve equal steps from the token to the mark: the first covers 1/12 of the way, and the
    // twelfth has factor 1 and ends exactly on the target. Without the cast the integer division
    // would give 0 for every step but the last.
    for (int i = 1; i <= 12; ++i) events.PointerMove(0, home + (target - home) * (static_cast<float>(i) / 12));
    launch->Frames(1);
    EXPECT_TRUE(mark->IsHovered());
    EXPECT_TRUE(hit->Parent()->Find("Hovered")->ActiveSelf());
    events.PointerUp(0, target);
    launch->Frames(2);
    EXPECT_FALSE(mark->IsHovered());
    // Compared with the drop over nothing, one more signal fires, and it comes before the hover
    // ends.
    EXPECT_EQ(fired, (std::vector<std::string>{"hover_cop", "On_call_difficulty_changed", "end_hover_cop"}));
    const auto officer = EcsExtension::GetOfficerEntity(day->LastSimulated(), 0);
    // Must be an assertion that stops the test, since the next line reads the component.
    ASSERT_TRUE(day->LastSimulated().Has(*officer, ecs::SelectedForCallComponent::Default));
    EXPECT_EQ(day->LastSimulated().Get(*officer, ecs::SelectedForCallComponent::Default).IncidentIndex, call);
    EXPECT_EQ(day->Temp.draggedCopIndex, -1);
    // The mark shows the experience still needed, never below zero: a call requiring 5 with an
    // officer who has 2 leaves 3, and an officer who has 7 leaves 0.
    EXPECT_EQ(mark->Power(), std::max(required - day->Parameters().GetCop(0).Experience, 0));
    EXPECT_FALSE(hotbar()->Officers()[0]->OfficerViewModel().IsVisible());
    EXPECT_FALSE(launch->Driver().IsActive(std::string(kTokens) + "/Token0/Handle/Card/Shown"));
    launch->Frames(30);
    EXPECT_NEAR(launch->Driver().CenterOf(token).Y, home.Y, 0.5f);  // back in the bar
}

TEST_F(PatrolScreen, QuestionsAreAnsweredAndTheResultShowsWhatWasGrantedThenTheNextDayStarts) {
    // The second pool's day has a call that asks questions.
    StartDay("pool_beat");
    ASSERT_TRUE(day);
    auto& wallet = *Services().Resolve<model::IWallet>();
    // Taken before the day is played, so that the difference afterwards is what the day granted.
    const auto before = wallet.GetCurrencyAmount("SoftCurrency");
    int answered = 0;
    auto result = Services().Resolve<GameplayIncidentMatchResultViewModel>();
    // The condition plays the day as well as watching it, doing at most one thing per check. The
    // result window is looked for first, then an open popup is dealt with, and only when neither
    // is shown is an officer sent.
    const bool ended = RunUntil([&] {
        if (launch->Shown("GameplayIncidentMatchResultViewModel")) return true;
        auto popup = Services().Resolve<GameplayCallPopupViewModel>();
        if (launch->Shown("GameplayCallPopupViewModel")) {
            // A waiting popup is left alone until a later frame. Returning false whenever the
            // popup is shown also keeps a call window from being opened on top of it.
            if (!popup->IsWaiting()) {
                launch->Driver().Click(std::string(kPopup) + "/Answer3");
                ++answered;
            }
            return false;
        }
        if (!day->IsPaused())
            for (const int call : OpenCalls(*day)) {
                // Sending runs frames, which makes the list being looped over out of date, so the
                // loop stops after one call. The next check fetches a new list, and a call that
                // found nobody free is tried again then.
                SendFirstFree(call);
                break;
            }
        return false;
    });
    ASSERT_TRUE(ended);
    EXPECT_GT(answered, 0);
    launch->Frames(5);
    const auto after = wallet.GetCurrencyAmount("SoftCurrency");
    // The two amounts have different types, so they are compared as decimal text.
    EXPECT_EQ(framework::CurrencyAmount(after - before).str(), std::to_string(result->Reward()));
    EXPECT_EQ(result->CurrentDay(), 1);
    EXPECT_EQ(launch->Driver().ReadText(std::string(kResult) + "/Title"), "Day 1 is over");

    launch->Driver().Click(std::string(kResult) + "/NextDay");
    // Holding the old day keeps its address from being reused, so a pointer that differs from it
    // really is a new simulation.
    auto last = day;
    // The hub may still return the old day while the next one loads. The wait therefore needs a
    // different object and a finished loading flow.
    ASSERT_TRUE(RunUntil([&] {
        auto next = Services().Resolve<ISceneHub>()->TryToResolve<SimulationData>();
        return next && next != last && !Services().Resolve<ApplicationController>()->IsFlowRunning();
    }));
    day = Services().Resolve<ISceneHub>()->TryToResolve<SimulationData>();
    launch->Frames(2);
    EXPECT_FALSE(launch->Shown("GameplayIncidentMatchResultViewModel"));
    EXPECT_FALSE(day->IsPaused());
    EXPECT_TRUE(launch->Shown("OfficersHotbarViewModel"));
    EXPECT_TRUE(launch->BindingsClean());
}

// A full station's officers do not fit the call window's list: it clips them, scrolls down to the
// last one, and the last one can then be picked.
class PatrolScreenWithEightOfficers : public PatrolScreen {
protected:
    // Fills the roster up to eight with copies of the first officer, each under its own id because
    // the simulation looks officers up by id. With three officers to start with, it adds
    // extra-officer-3 to extra-officer-7. It runs before the day starts, so the day's parameters
    // include them.
    void BeforeTheDay() override {
        auto& cops = *Services().Resolve<model::ICopsProvider>();
        const auto first = cops.Cops().front();
        for (int i = static_cast<int>(cops.Cops().size()); i < 8; ++i) {
            auto copy = std::make_shared<model::CopData>(*first);
            copy->Id = "extra-officer-" + std::to_string(i);
            cops.AddNewOfficer(copy);
        }
    }
};

TEST_F(PatrolScreenWithEightOfficers, TheCallWindowsListClipsItsOfficersAndScrollsToTheLastWhichCanBePicked) {
    ASSERT_TRUE(day);
    ASSERT_EQ(day->Parameters().Cops().size(), 8u);
    ASSERT_TRUE(RunUntil([&] { return !OpenCalls(*day).empty(); }));
    Route("Gameplay/ShowCall?callId=" + day->Parameters().GetCallConfig(OpenCalls(*day).front()).Id);
    launch->Frames(1);
    const std::string list = std::string(kCall) + "/Officers";
    NameItems(*launch, list + "/Cards", "Card");
    auto driver = launch->Driver();
    const auto rectOf = [&](const std::string& path) {
        return driver.Find(path).GetComponent<platform::RectTransform>()->ScreenRect();
    };
    const std::string last = list + "/Cards/Card7";
    // The visible box of the list is measured once, since scrolling moves the cards and not the
    // box.
    const platform::Rect box = rectOf(list);
    // All four edges must lie within the box, with half a unit of slack for rounding: an edge 0.4
    // beyond the box still counts as inside, one 0.6 beyond does not.
    const auto inside = [&](const platform::Rect& r) {
        return r.X >= box.X - 0.5f && r.XMax() <= box.XMax() + 0.5f && r.Y >= box.Y - 0.5f &&
               r.YMax() <= box.YMax() + 0.5f;
    };
    // If all eight cards fitted, the scrolling below would prove nothing, so the test stops here.
    ASSERT_FALSE(inside(rectOf(last)));
    // Outside the list's box the card is neither drawn over the window nor pressed.
    EXPECT_FALSE(driver.IsClickable(last));

    driver.Scroll(list, {0, -2000});
    launch->Frames(2);
    EXPECT_TRUE(inside(rectOf(last)));
    // The first card must have left the box, which shows that the list moved rather than grew to
    // fit everyone.
    EXPECT_FALSE(inside(rectOf(list + "/Cards/Card0")));
    driver.Click(last);
    launch->Frames(1);
    // The click landed on the last card itself: exactly one officer is now picked.
    EXPECT_EQ(Services().Resolve<GameplayCallFullInfoViewModel>()->CommonPart().SelectedCount(), 1);
}

}  // namespace
}  // namespace precinct::startup
