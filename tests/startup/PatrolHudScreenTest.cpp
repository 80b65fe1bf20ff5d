// The patrol screen in the whole game, through the real raycast: the pre-patrol window with its block
// of days and its clouds, the HUD's marks over the calls' points and the notification list, a mark
// that opens its call, and screenshots of a busy day drawn by the software renderer in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/localization/LocalizationManager.h"
#include "framework/routing/AppRouter.h"
#include "model/officers/CopsProvider.h"
#include "patrol/GameplayController.h"
#include "patrol/SimulationData.h"
#include "patrol/movement/Views.h"
#include "patrol/screens/UiWindowMainMenu.h"
#include "patrol/systems/EcsExtension.h"
#include "patrol/ui/CallWindowViewModels.h"
#include "patrol/ui/ChoicePopupViewModel.h"
#include "patrol/ui/GameplayHudViewModel.h"
#include "patrol/view/CityScene.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/ui/RectTransform.h"
#include "startup/ApplicationController.h"
#include "startup/LaunchFixture.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"

#ifdef PRECINCT_HAVE_SDL_RENDER
#include <SDL_ttf.h>

#include "platform/render_sdl/Screenshot.h"
#include "platform/render_sdl/SdlRenderBackend.h"
#include "startup/TextFit.h"
#endif

namespace precinct::startup {
namespace {

using testing::Launch;

constexpr const char* Hud = "GameplayUi/GameplayUi/Hud";
constexpr const char* Menu = "AppUi/Windows/UiWindowMainMenu";

// A launch that leaves the station for a patrol day, with or without the pre-patrol window.
class PatrolLaunch {
public:
    explicit PatrolLaunch(bool skipMenu, const platform::IScreen* screen = nullptr,
                          platform::IRenderBackend* renderer = nullptr, std::optional<std::string> pool = std::nullopt)
        : launch(prefs, {}, screen, {}, renderer) {
        // The first station visit's questionnaire is not what these tests look at.
        if (launch.Shown("PlayerAnalyticsWindowViewModel"))
            launch.game->Services().Resolve<PlayerAnalyticsWindowViewModel>()->Close();
        auto flow = launch.game->Services().Resolve<ApplicationController>()->LoadPatrol(pool, skipMenu);
        launch.Frames(6);
        EXPECT_EQ(flow.Status(), platform::TaskStatus::Succeeded);
    }
    template <class T>
    std::shared_ptr<T> Day() {
        return launch.game->Services().Resolve<ISceneHub>()->TryToResolve<T>();
    }
    patrol::HudViewModel& HudModel() { return *launch.Driver().Find(Hud).GetComponent<patrol::HudViewModel>(); }
    int ActiveCalls() {
        const auto& state = Day<patrol::SimulationData>()->LastSimulated();
        int n = 0;
        for (const auto [id, active] : state.GetAll(ecs::ActiveIncidentComponent::Default)) ++n;
        return n;
    }
    // Patrol cars on their way, drawing their route.
    int CarsOnTheirWay() {
        int n = 0;
        Day<patrol::ViewProvider>()->ForEachView([&](const patrol::CarView& car) {
            n += car.Enabled && car.RoutePoints.size() > 1 && car.TemplateName == "Cars/Patrol" ? 1 : 0;
        });
        return n;
    }
    // Frames until three calls wait for an answer; two of them get a car, which leaves the station.
    void BusyDay() {
        auto& controller = *Day<patrol::GameplayController>();
        auto& data = *Day<patrol::SimulationData>();
        const auto& cops = launch.game->Services().Resolve<model::ICopsProvider>()->Cops();
        for (int frame = 0; frame < 20000 && ActiveCalls() < 3; ++frame) launch.Frames(1);
        std::size_t sent = 0;
        const auto& state = data.LastSimulated();
        for (const auto [id, incident] : state.GetAll(ecs::IncidentComponent::Default)) {
            if (!state.Has(id, ecs::ActiveIncidentComponent::Default) || sent >= 2 || sent >= cops.size()) continue;
            const std::string callId = data.Parameters().GetCallConfig(incident.Index).Id;
            if (controller.SendToCall(callId, {cops[sent]->Id}).Ok()) ++sent;
        }
        EXPECT_EQ(sent, 2u);
        launch.Frames(20);
        EXPECT_EQ(CarsOnTheirWay(), 2);
    }

    platform::MemoryPreferences prefs;
    Launch launch;
};

TEST(PatrolHudScreen, TheMenuShowsTheFirstBlockOfDaysFadesTheCloudsInAndItsStartButtonStartsTheDay) {
    PatrolLaunch patrol(false);
    auto& launch = patrol.launch;
    auto driver = launch.Driver();
    ASSERT_TRUE(launch.Shown("UiWindowMainMenu"));
    for (int k = 1; k <= 5; ++k) {
        const std::string day = std::string(Menu) + "/Panel/Days/Day" + std::to_string(k);
        EXPECT_EQ(driver.ReadText(day + "/Number"), "Day " + std::to_string(k));
        EXPECT_EQ(driver.Find(day + "/Selected").ActiveSelf(), k == 1) << k;
        EXPECT_FALSE(driver.Find(day + "/Done").ActiveSelf()) << k;
    }
    auto* clouds = patrol.Day<patrol::CityEffects>()->Get();
    ASSERT_TRUE(clouds);
    launch.Frames(120);
    EXPECT_TRUE(clouds->Clouds()->ActiveSelf());
    EXPECT_EQ(clouds->CloudsAlpha(), 1.0f);
    auto day = patrol.Day<patrol::SimulationData>();
    EXPECT_TRUE(day->IsPausedBy(patrol::PauseReason::Menu));
    EXPECT_FALSE(patrol.HudModel().IsVisible());

    driver.Click(std::string(Menu) + "/Panel/Start");
    launch.Frames(1);
    EXPECT_FALSE(day->IsPaused());
    EXPECT_TRUE(patrol.HudModel().IsVisible());
    EXPECT_FALSE(launch.Shown("UiWindowMainMenu"));
    launch.Frames(120);
    EXPECT_FALSE(clouds->Clouds()->ActiveSelf());
    EXPECT_TRUE(launch.BindingsClean());
}

TEST(PatrolHudScreen, ActiveCallsHaveMarksOverTheirPointsTheListByTimeLeftAndAMarkOpensItsCall) {
    PatrolLaunch patrol(true, nullptr, nullptr);
    patrol.BusyDay();
    auto& launch = patrol.launch;
    auto& hud = patrol.HudModel();
    const int active = patrol.ActiveCalls();
    ASSERT_GE(active, 1);
    const auto shown =
        std::count_if(hud.Incidents().begin(), hud.Incidents().end(), [](const auto& m) { return m->IsActive(); });
    EXPECT_EQ(shown, active);

    auto driver = launch.Driver();
    const auto list = patrol.Day<patrol::SimulationData>();
    auto& notifications = *driver.Find(std::string(Hud) + "/Content/Notifications")
                               .GetComponent<patrol::GameplayCallNotificationViewModel>();
    float previous = -1;
    for (const auto& entry : notifications.Notification()) {
        if (entry->IsDone()) break;
        EXPECT_GE(entry->TimeToResponse().count(), previous);
        previous = static_cast<float>(entry->TimeToResponse().count());
    }

    // A mark's object sits over its call's point, and a tap on it opens that call.
    auto& marks = driver.Find(std::string(Hud) + "/Content/Marks");
    ASSERT_FALSE(marks.Children().empty());
    // Every mark is named alike: each is reached by where it is drawn, through the raycast.
    std::optional<platform::Vec2> at;
    for (platform::Node* mark : marks.Children()) {
        platform::Node* hit = mark->Find("Body/Hit");
        if (!hit || !hit->ActiveInHierarchy()) continue;
        const platform::Vec2 centre = hit->GetComponent<platform::RectTransform>()->ScreenRect().Center();
        if (launch.game->Ui().Raycast(centre).Target == hit) at = centre;
    }
    ASSERT_TRUE(at) << "no mark can be tapped";
    driver.ClickAt(*at);
    launch.Frames(1);
    EXPECT_TRUE(patrol.Day<patrol::CallWindowModel>()->IsVisible());
    EXPECT_TRUE(launch.BindingsClean());
}

#ifdef PRECINCT_HAVE_SDL_RENDER

using testing::TextsOutsideTheirRects;

TEST(PatrolHudScreen, ABusyDayDrawnAtPhoneSizeInEveryLanguageIsAPictureWithEveryTextInsideItsRect) {
    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
    testing::SoftwareScreen drawn;
    ASSERT_TRUE(drawn.renderer);
    auto& screen = drawn.screen;
    auto& backend = drawn.backend;
    auto& renderer = drawn.renderer;

    PatrolLaunch patrol(true, &screen, &backend);
    patrol.BusyDay();
    // Screenshots go where PRECINCT_SCREENSHOT_DIR says (to look at them), else to a scratch folder.
    precinct::testing::TempDir scratch;
    const char* wanted = std::getenv("PRECINCT_SCREENSHOT_DIR");
    const std::filesystem::path dir = wanted ? std::filesystem::path(wanted) : scratch.Path();
    for (const char* locale : {"English", "Russian"}) {
        SCOPED_TRACE(locale);
        patrol.launch.game->Services().Resolve<framework::ILocalizationManager>()->SetLocale(locale);
        patrol.launch.Frames(2);
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        ASSERT_TRUE(backend.Draw());
        const auto file = dir / (std::string("patrol_") + locale + ".png");
        platform::SaveScreenshot(*renderer, file);
        auto shot = platform::ReadOutput(*renderer);
        ASSERT_TRUE(shot);
        EXPECT_GT(testing::PointsUnlikeTheCorner(*shot), 500) << "the picture is nearly one flat colour";
        EXPECT_FALSE(backend.LastFrame().Texts().empty());
        EXPECT_EQ(TextsOutsideTheirRects(backend.LastFrame()), std::vector<std::string>{});
    }
}

// A phone-sized picture of the screen in both languages, checked not flat and with every text inside
// its rectangle; written to PRECINCT_SCREENSHOT_DIR when set.
void ExpectGoodPictures(Launch& launch, testing::SoftwareScreen& drawn, const std::string& name) {
    precinct::testing::TempDir scratch;
    const char* wanted = std::getenv("PRECINCT_SCREENSHOT_DIR");
    const std::filesystem::path dir = wanted ? std::filesystem::path(wanted) : scratch.Path();
    auto& localization = *launch.game->Services().Resolve<framework::ILocalizationManager>();
    const std::string before = localization.Locale();
    for (const char* locale : {"English", "Russian"}) {
        SCOPED_TRACE(name + " " + locale);
        localization.SetLocale(locale);
        launch.Frames(2);
        SDL_SetRenderDrawColor(drawn.renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(drawn.renderer.get());
        ASSERT_TRUE(drawn.backend.Draw());
        platform::SaveScreenshot(*drawn.renderer, dir / (name + "_" + locale + ".png"));
        auto shot = platform::ReadOutput(*drawn.renderer);
        ASSERT_TRUE(shot);
        EXPECT_GT(testing::PointsUnlikeTheCorner(*shot), 500) << "the picture is nearly one flat colour";
        EXPECT_EQ(TextsOutsideTheirRects(drawn.backend.LastFrame()), std::vector<std::string>{});
    }
    localization.SetLocale(before);
    launch.Frames(1);
}

TEST(PatrolHudScreen, TheCallWindowThePopupAndTheResultOfAFullDayArePicturesWithEveryTextInsideItsRect) {
    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
    testing::SoftwareScreen drawn;
    ASSERT_TRUE(drawn.renderer);
    // The second day's calls come one after another whatever is answered, and one of them asks questions.
    PatrolLaunch patrol(true, &drawn.screen, &drawn.backend, "pool_beat");
    auto& launch = patrol.launch;
    auto& controller = *patrol.Day<patrol::GameplayController>();
    auto& data = *patrol.Day<patrol::SimulationData>();
    const auto free = [&] {
        std::vector<std::string> ids;
        const auto& state = data.LastSimulated();
        for (const auto& cop : data.Parameters().Cops()) {
            const auto officer = patrol::EcsExtension::GetOfficerEntity(state, data.Parameters().GetCopIndex(cop->Id));
            if (officer && !state.Has(*officer, ecs::OfficerInCarComponent::Default) && cop->EnergyData.Energy > 0)
                ids.push_back(cop->Id);
        }
        return ids;
    };
    const auto waiting = [&] {
        std::vector<int> calls;
        const auto& state = data.LastSimulated();
        for (const auto [id, incident] : state.GetAll(ecs::IncidentComponent::Default))
            if (state.Has(id, ecs::ActiveIncidentComponent::Default) &&
                !patrol::EcsExtension::GetCarEntity(state, incident.Index))
                calls.push_back(incident.Index);
        return calls;
    };
    // Dispatch is queued for the next tick: an officer just sent is not in a car yet.
    std::vector<std::string> queued;
    const auto send = [&](int call) {
        for (const auto& id : free())
            if (std::find(queued.begin(), queued.end(), id) == queued.end()) {
                if (!controller.SendToCall(data.Parameters().GetCallConfig(call).Id, {id}).Ok()) return false;
                queued.push_back(id);
                return true;
            }
        return false;
    };
    // Three calls wait; two of them get a car, and the window opens on the one left while the cars are out.
    for (int frame = 0; frame < 60 * 120 && waiting().size() < 3; ++frame) launch.Frames(1);
    ASSERT_GE(waiting().size(), 3u);
    int sent = 0;
    for (const int open : waiting()) sent += sent < 2 && send(open) ? 1 : 0;
    ASSERT_EQ(sent, 2);
    launch.Frames(20);
    queued.clear();
    EXPECT_EQ(patrol.CarsOnTheirWay(), 2);
    ASSERT_FALSE(waiting().empty());

    // The call window of a waiting call with the free officers picked.
    const int call = waiting().front();
    controller.ShowCall(call);
    launch.Frames(1);
    auto window = launch.game->Services().Resolve<patrol::GameplayCallFullInfoViewModel>();
    const std::string cards = "AppUi/Windows/GameplayCallFullInfoViewModel/Panel/Officers/Cards";
    int i = 0;
    for (platform::Node* card : launch.Driver().Find(cards).Children()) card->SetName("Card" + std::to_string(i++));
    int picked = 0;
    for (std::size_t k = 0; k < window->Officers().Count() && picked < 2; ++k)
        if (window->Officers()[k]->IsVisible() && window->Officers()[k]->GameplayOfficerInfo().IsAvailable()) {
            launch.Driver().Click(cards + "/Card" + std::to_string(k));
            ++picked;
        }
    launch.Frames(1);
    EXPECT_EQ(window->CommonPart().SelectedCount(), picked);
    EXPECT_GT(picked, 0);
    ExpectGoodPictures(launch, drawn, "call_window");
    launch.Driver().Click("AppUi/Windows/GameplayCallFullInfoViewModel/Panel/CloseButton");

    // The choice popup, then the day's result: every waiting call gets a free officer meanwhile.
    bool popupShown = false;
    for (int frame = 0; frame < 60 * 600 && !launch.Shown("GameplayIncidentMatchResultViewModel"); ++frame) {
        auto popup = launch.game->Services().Resolve<patrol::GameplayCallPopupViewModel>();
        if (launch.Shown("GameplayCallPopupViewModel")) {
            if (!popup->IsWaiting()) {
                if (!popupShown) ExpectGoodPictures(launch, drawn, "choice_popup");
                popupShown = true;
                launch.Driver().Click("AppUi/Windows/GameplayCallPopupViewModel/Panel/Answer1");
            }
        } else if (!data.IsPaused()) {
            queued.clear();
            for (const int open : waiting())
                if (send(open)) break;
        }
        launch.Frames(1);
    }
    EXPECT_TRUE(popupShown);
    ASSERT_TRUE(launch.Shown("GameplayIncidentMatchResultViewModel"));
    launch.Frames(120);  // the clouds are in
    ExpectGoodPictures(launch, drawn, "result_window");
}

#endif

}  // namespace
}  // namespace precinct::startup
