// The application popups in the running game: the error popup, clear data, the loading bar, the
// settings and the questionnaire, and the windows following the screen.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "LaunchFixture.h"
#include "framework/save/SaveLayout.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "startup/ApplicationController.h"
#include "startup/popups/LoadingScreenViewModel.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "startup/popups/SettingsPopupViewModel.h"

namespace precinct::startup {
namespace {

using testing::FailingAbRoll;
using testing::Launch;

// Driver paths, from the root down, with a slash between names. The tests append child names to
// reach a widget, as in kError + "/Panel/Message", so renaming a node on the way breaks each path
// through it.
constexpr const char* kError = "AppUi/Windows/ErrorPopupViewModel";
constexpr const char* kForm = "AppUi/Windows/PlayerAnalyticsWindowViewModel";
constexpr const char* kSettings = "AppUi/Windows/SettingsPopupViewModel";
constexpr const char* kTopBar = "AppUi/Windows/StationHudViewModel/TopBar";

// A new player's first screen asks the questionnaire first; it lies over the station.
void AnswerTheQuestionnaire(Launch& launch) {
    // The caller must be a launch whose questionnaire is still open. An ASSERT in a helper leaves
    // only the helper, so when the form stays up the calling test is marked failed but still runs
    // on.
    launch.AnswerTheQuestionnaire();
    ASSERT_FALSE(launch.Shown("PlayerAnalyticsWindowViewModel"));
}

// Gives the widget's rectangle as it stands now, by value. It does not follow later changes, so
// call this again after anything that moves the layout.
platform::Rect RectOf(platform::UiDriver& driver, const std::string& path) {
    driver.CenterOf(path);  // a fresh layout
    return driver.Find(path).RequireComponent<platform::RectTransform>().ScreenRect();
}

// Compares the four edges one by one, each with half a unit of tolerance for rounding. Within an
// outer span of 0 to 100, an inner one from -0.4 to 100.4 passes and one starting at -0.6 does
// not. Equal rectangles count as inside.
bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.X >= outer.X - slack && inner.Y >= outer.Y - slack &&
           inner.X + inner.Width <= outer.X + outer.Width + slack &&
           inner.Y + inner.Height <= outer.Y + outer.Height + slack;
}

TEST(StartupPopups, TheWindowsFollowTheScreenWhenItIsResized) {
    platform::MemoryPreferences prefs;
    // Launch gets a pointer to this screen, so the screen is declared first and outlives it.
    platform::FixedScreen screen(540, 960);
    Launch launch(prefs, {}, &screen);
    // The reference is taken once and read again after the resize, so the same HUD node has to be
    // laid out anew. The check for 540 first proves that the later 1080 comes from the resize.
    const auto& hud =
        launch.game->Windows().GetNode().Require("StationHudViewModel").RequireComponent<platform::RectTransform>();
    ASSERT_FLOAT_EQ(hud.ScreenRect().Width, 540);
    screen.Set({1080, 1920, {0, 0, 1080, 1920}, 0});
    // One frame is all the windows get to notice the new size.
    launch.Frames(1);
    EXPECT_FLOAT_EQ(hud.ScreenRect().Width, 1080);
    EXPECT_FLOAT_EQ(hud.ScreenRect().Height, 1920);
}

// The player reads a sentence in their language, the reason on a details line and whether restarting
// helps; the system's own text stays in ErrorText (and the log and analytics).
TEST(StartupPopups, TheErrorPopupSaysWhatFailedInThePlayersLanguageAndWhenRestartingWillNotHelp) {
    // Texts expected for one locale. In Details only the leading word is translated; the failure's
    // own text is the same in both rows. RestartHelps is the hint after the first failure,
    // Repeated the one after a restart that failed again.
    struct Case {
        const char* Locale;
        const char* Sentence;
        const char* Details;
        const char* RestartHelps;
        const char* Repeated;
    };
    const Case cases[] = {
        {"English", "The game could not prepare your settings.",
         "Details: ResolveABGroupsCommand failed: Can't Roll Group For Test: t1", "Restarting the game may help.",
         "This happened again after a restart, so restarting once more will not help. The log file has the full "
         "details."},
        {"Russian", "Игре не удалось подготовить ваши настройки.",
         "Подробности: ResolveABGroupsCommand failed: Can't Roll Group For Test: t1", "Перезапуск игры может помочь.",
         "Ошибка повторилась после перезапуска, так что ещё один перезапуск не поможет. Все подробности есть в "
         "файле журнала."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Locale);
        // Preferences and launch are made anew for each locale. Otherwise the failures of the
        // English row could reach the Russian one, which also expects the first-failure hint.
        platform::MemoryPreferences prefs;
        // The language has to be stored before the launch, because the error popup is already up
        // when the launch returns.
        prefs.SetString("SavedLanguage", nlohmann::json{{"Locale", c.Locale}}.dump());
        Launch launch(prefs, FailingAbRoll());
        auto driver = launch.Driver();
        const std::string panel = std::string(kError) + "/Panel";
        ASSERT_TRUE(driver.IsActive(kError));
        EXPECT_EQ(driver.ReadText(panel + "/Message"), c.Sentence);
        EXPECT_EQ(driver.ReadText(panel + "/Details"), c.Details);
        EXPECT_EQ(driver.ReadText(panel + "/Hint"), c.RestartHelps);
        // rfind with position 0 can match only at the very start, so a result of 0 means "begins
        // with". The text after the prefix is left open and is printed if the check fails.
        EXPECT_EQ(launch.ErrorText().rfind(
                      "Message: ResolveABGroupsCommand failed: Can't Roll Group For Test: t1. AB Groups error: ", 0),
                  0u)
            << launch.ErrorText();

        // Restarting into the same failure says so: one more restart would only loop.
        driver.Click(panel + "/Reload");
        // Eight frames let the restart run until it fails again. The same preferences and the same
        // failing roll are in use, so the second failure repeats the first.
        launch.Frames(8);
        ASSERT_TRUE(launch.Driver().IsActive(kError));
        EXPECT_EQ(launch.Driver().ReadText(panel + "/Hint"), c.Repeated);
        EXPECT_TRUE(launch.BindingsClean());
    }
}

TEST(StartupPopups, ClearDataAsksForConfirmationBeforeAnythingIsDeleted) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs, FailingAbRoll());
    auto driver = launch.Driver();
    const std::string error = kError;
    // Nothing enables the button on its own: it is unavailable until the flag is set.
    EXPECT_FALSE(driver.IsInteractable(error + "/Panel/ClearData"));
    // The flag is set on the view model directly; the button's binding has to pass it on before
    // the click below can work.
    launch.game->Services().Resolve<ErrorPopupViewModel>()->SetIsAbleToClearCash(true);
    // Taken before any click, to be compared with the kept copy at the end. The assertion matters
    // there: with no save to begin with, two missing values would compare equal and the test would
    // prove nothing.
    const auto save = prefs.TryGetString(framework::SaveKeys::LocalSaveDataKey);
    ASSERT_TRUE(save);

    driver.Click(error + "/Panel/ClearData");
    launch.Frames(2);
    EXPECT_TRUE(driver.IsActive(error + "/Confirm"));
    EXPECT_EQ(driver.ReadText(error + "/Confirm/Panel/Question"),
              "Start again as a new player? Nothing is deleted: your save and its backups are kept in the "
              "preferences in memory under names beginning with cleared_1_.");
    // The name the copy will have after the first clearing; the 1 goes with the cleared_1_ prefix
    // in the question. The key must be absent while the question is still open, which shows that
    // asking alone keeps or clears nothing.
    const auto kept = ClearDataFlow::KeptKey(1, framework::SaveKeys::LocalSaveDataKey);
    EXPECT_FALSE(prefs.HasKey(kept));
    // Refusing closes only the question. The error popup has to stay, since the second round
    // starts from its button again.
    driver.Click(error + "/Confirm/Panel/No");
    EXPECT_FALSE(driver.IsActive(error + "/Confirm"));
    EXPECT_TRUE(driver.IsActive(error));

    driver.Click(error + "/Panel/ClearData");
    driver.Click(error + "/Confirm/Panel/Yes");
    launch.Frames(6);
    // The kept copy must equal the save read before the first click, so the clearing may rename
    // the save but not alter it.
    EXPECT_EQ(prefs.TryGetString(kept), save);
}

TEST(StartupPopups, TheLoadingBarFollowsTheFlowAndTheWindowClosesAtItsEnd) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto loading = launch.game->Services().Resolve<LoadingScreenViewModel>();
    auto& bar = loading->GetNode().Require("Progress").RequireComponent<platform::Slider>();
    // The launch has already loaded once, so the window starts hidden with its bar full. The flow
    // run below has to open it and take the bar back to zero.
    EXPECT_FALSE(loading->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
    EXPECT_EQ(launch.Driver().ReadText("AppUi/Windows/LoadingScreenViewModel/Title"), "Loading…");

    std::vector<float> seen;
    // The listener holds references to seen and bar. Both are declared before watch, so they are
    // still there when the subscription goes.
    auto watch = loading->PropertyChanged().Subscribe([&](platform::IBindable&, const std::string& name) {
        // Reads the slider and not the view model's number, so the binding is tested too. A slider
        // still at 1 from the launch when the first change is reported would put 1 at the front
        // and fail the check for 0.
        if (name == "Progress") seen.push_back(bar.Value());
    });
    auto flow = launch.game->Services().Resolve<ApplicationController>()->ContinueLoadingFlow();
    launch.Frames(4);
    ASSERT_EQ(flow.Status(), platform::TaskStatus::Succeeded);
    // Three values mean at least one report between the first and the last. The sorted check below
    // allows repeats, so the bar may stand still but may not go back.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen.front(), 0.0f);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FALSE(loading->GetNode().ActiveSelf());
    EXPECT_TRUE(launch.BindingsClean());
}

// The loading window shows a line a player can read for each step, never the step's own name.
TEST(StartupPopups, EveryLoadingStepShowsALineInEveryShippedLocale) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto& controller = *launch.game->Services().Resolve<ApplicationController>();
    EXPECT_EQ(launch.Driver().ReadText("AppUi/Windows/LoadingScreenViewModel/Step"), "Welcome to the station");
    // Both ways of loading a patrol are run, with and without the main screen, so that the steps
    // of either are in the list read afterwards. Each flow must have finished before the next
    // begins.
    for (bool skipMainScreen : {false, true}) {
        auto flow = controller.LoadPatrol(std::nullopt, skipMainScreen);
        launch.Frames(4);
        ASSERT_EQ(flow.Status(), platform::TaskStatus::Succeeded);
    }
    auto steps = launch.Steps();
    steps.push_back("09_save_data_loaded");  // a later launch's
    auto& localization = *launch.game->Services().Resolve<framework::ILocalizationManager>();
    for (const auto& locale : localization.Locales()) {
        localization.SetLocale(locale);
        for (const auto& step : steps) {
            // A key that comes back unchanged is taken to have no line. For the step added above,
            // the text must differ from "LoadingStep_09_save_data_loaded" in every locale.
            const auto line = localization.Converter()->GetString("LoadingStep_" + step, {});
            EXPECT_NE(line, "LoadingStep_" + step) << locale << ": no line for " << step;
        }
    }
}

TEST(StartupPopups, TheSettingsLanguageButtonSwitchesTheLanguageAndItsLabels) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    // The questionnaire lies over the top bar and would take the click meant for the settings
    // button.
    AnswerTheQuestionnaire(launch);
    auto driver = launch.Driver();
    // The station HUD's settings button runs "App/Settings", with its click sound.
    driver.Click("AppUi/Windows/StationHudViewModel/TopBar/Settings");
    launch.Frames(1);
    std::vector<std::string> shots;
    // Collects the one-shot sounds of all sources since the launch. Comparing the whole list
    // proves that the click sounded once and that nothing else played.
    for (const auto* source : launch.audio.Sources())
        shots.insert(shots.end(), source->OneShots().begin(), source->OneShots().end());
    EXPECT_EQ(shots, std::vector<std::string>{"click"});
    auto settings = launch.game->Services().Resolve<SettingsPopupViewModel>();
    const std::string panel = "AppUi/Windows/SettingsPopupViewModel/Panel";
    auto& localization = *launch.game->Services().Resolve<framework::ILocalizationManager>();
    // The button moves on from the current language, so the Russian texts expected below depend on
    // starting in English.
    ASSERT_EQ(localization.Locale(), "English");
    EXPECT_EQ(driver.ReadText(panel + "/Language/Label"), "English");

    driver.Click(panel + "/Language");
    EXPECT_EQ(localization.Locale(), "Russian");
    EXPECT_EQ(driver.ReadText(panel + "/Language/Label"), "Русский");
    EXPECT_EQ(driver.ReadText(panel + "/Title"), "Настройки");

    // The switches start on; switching the sound off stores it with the save, the music stays on.
    EXPECT_TRUE(driver.IsOn(panel + "/Sound"));
    driver.Click(panel + "/Sound");
    EXPECT_FALSE(settings->Volume());
    EXPECT_FALSE(driver.IsOn(panel + "/Sound"));
    EXPECT_TRUE(driver.IsOn(panel + "/Music"));
    // Each switch shows its state: the "on" track covers the "off" one, each with its word.
    EXPECT_FALSE(driver.IsActive(panel + "/Sound/Track/On"));
    EXPECT_EQ(driver.ReadText(panel + "/Sound/Track/State"), "Выкл");
    EXPECT_TRUE(driver.IsActive(panel + "/Music/Track/On"));
    EXPECT_EQ(driver.ReadText(panel + "/Music/Track/On/State"), "Вкл");
    // The save is JSON whose chunks are themselves JSON text, hence the second parse. It is read
    // with the popup still open, so the switch must have stored its change on the click and not on
    // closing.
    const auto save = nlohmann::json::parse(prefs.GetString(framework::SaveKeys::LocalSaveDataKey, "{}"));
    EXPECT_EQ(nlohmann::json::parse(save.at("SoundOptions").get<std::string>()).at("sound"), 0.0);
    driver.Click(panel + "/Close");
    EXPECT_FALSE(driver.IsActive("AppUi/Windows/SettingsPopupViewModel"));
    EXPECT_TRUE(launch.BindingsClean());
}

TEST(StartupPopups, TheQuestionnaireAgeButtonsStepAndRepeatWithinTenToFifty) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto form = launch.game->Services().Resolve<PlayerAnalyticsWindowViewModel>();
    // One run of the form's handlers: the age to start from, the calls to make and the age
    // expected after them.
    struct Case {
        const char* Name;
        std::int32_t Start;
        std::function<void(PlayerAnalyticsWindowViewModel&)> Act;
        std::int32_t Expected;
    };
    using W = PlayerAnalyticsWindowViewModel;
    // A press of the plus steps at once, the first repeat comes after 0.3 s and later ones 0.1 s
    // apart. From 48: the press gives 49, 0.31 s gives 50, and the two further ticks stay at the
    // limit. From 20: 21 on the press, 22 after 0.31 s, nothing at 0.05 s, then 23 once another
    // 0.06 s completes the interval. The minus does not step on its press, only on a repeat or a
    // click.
    const Case cases[] = {
        {"plus pressed", 10, [](W& w) { w.holdAddingEventDown(); }, 11},
        {"plus held from 48", 48,
         [](W& w) {
             w.holdAddingEventDown();
             w.Tick(0.31f);
             w.Tick(0.11f);
             w.Tick(0.11f);
         },
         50},
        {"plus held repeats every 0.1 s", 20,
         [](W& w) {
             w.holdAddingEventDown();
             w.Tick(0.31f);
             w.Tick(0.05f);
             w.Tick(0.06f);
         },
         23},
        {"plus released", 20,
         [](W& w) {
             w.holdAddingEventDown();
             w.holdAddingEventUp();
             w.Tick(1.0f);
         },
         21},
        {"minus pressed alone", 20, [](W& w) { w.holdSubtractionEventDown(); }, 20},
        {"minus held", 20,
         [](W& w) {
             w.holdSubtractionEventDown();
             w.Tick(0.31f);
             w.holdSubtractionEventUp();
         },
         19},
        {"minus clicked at 10", 10, [](W& w) { w.ButtonSubtractionAge(); }, 10},
        {"plus clicked only clamps", 30,
         [](W& w) {
             w.ButtonAddingAge();
             w.AddingAge();
         },
         30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one form and some end with a button still held. Both are released first,
        // or the next case's ticks would also repeat the earlier button. The age is set after
        // that, so each case starts from its own number.
        form->holdAddingEventUp();
        form->holdSubtractionEventUp();
        form->SetAgeCount(c.Start);
        c.Act(*form);
        EXPECT_EQ(form->AgeCount(), c.Expected);
    }
}

// The age buttons as a player uses them, through the raycast: the plus steps on its press and
// repeats while held, the minus steps on its click and repeats while held, both within 10..50.
TEST(StartupPopups, TheQuestionnaireAgeButtonsStepOnPressAndRepeatWhileHeld) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto driver = launch.Driver();
    auto form = launch.game->Services().Resolve<PlayerAnalyticsWindowViewModel>();
    const std::string plus = std::string(kForm) + "/Panel/Plus", minus = std::string(kForm) + "/Panel/Minus";
    const std::string age = std::string(kForm) + "/Panel/Age";
    ASSERT_EQ(driver.ReadText(age), "10");

    driver.Press(plus);
    EXPECT_EQ(form->AgeCount(), 11);
    // Frames last a sixtieth of a second. After 17 the first delay is not over; after 19 it is, at
    // about 0.32 s. Seven more reach about 0.43 s, past the second repeat at 0.4 s and short of
    // the third at 0.5 s.
    launch.Frames(17);  // 0.28 s
    EXPECT_EQ(form->AgeCount(), 11);
    launch.Frames(2);  // past 0.3 s
    EXPECT_EQ(form->AgeCount(), 12);
    launch.Frames(7);  // another 0.1 s
    EXPECT_EQ(form->AgeCount(), 13);
    driver.Release(plus);
    launch.Frames(30);
    EXPECT_EQ(form->AgeCount(), 13);
    EXPECT_EQ(driver.ReadText(age), "13");

    // From 13 the plus gives 14 and the two minus clicks give 12. A full click on the plus counts
    // once, because its step comes with the press and the release adds none.
    driver.Click(plus);
    driver.Click(minus);
    driver.Click(minus);
    EXPECT_EQ(form->AgeCount(), 12);
    driver.Press(minus);
    launch.Frames(19);
    EXPECT_EQ(form->AgeCount(), 11);
    driver.Release(minus);  // its click steps once more
    EXPECT_EQ(form->AgeCount(), 10);
    driver.Click(minus);
    EXPECT_EQ(form->AgeCount(), 10);

    // One below the limit, so the press alone reaches 50 and the repeats of a whole second must
    // all be held there.
    form->SetAgeCount(49);
    driver.Press(plus);
    launch.Frames(60);
    driver.Release(plus);
    EXPECT_EQ(form->AgeCount(), 50);
}

// Two separate choices inside the panel that show which one is taken; a click between them takes
// neither; the answer is saved when it is confirmed, not only when the game ends.
TEST(StartupPopups, TheQuestionnaireChoicesShowTheirStateAndTheAnswerIsSavedOnConfirm) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto driver = launch.Driver();
    const std::string panel = std::string(kForm) + "/Panel";
    const auto panelRect = RectOf(driver, panel);
    for (const char* part : {"/Genders", "/Genders/Male", "/Genders/Female", "/Minus", "/Age", "/Plus", "/Confirm"})
        EXPECT_TRUE(Inside(RectOf(driver, panel + part), panelRect)) << part;
    const auto male = RectOf(driver, panel + "/Genders/Male"), female = RectOf(driver, panel + "/Genders/Female");
    EXPECT_FALSE(male.Overlaps(female));

    EXPECT_FALSE(driver.IsActive(panel + "/Genders/Male/Check"));
    // Aims halfway between the right edge of Male and the left edge of Female, at Male's middle
    // height. With edges at 100 and 120 that is x = 110. It relies on Male standing to the left.
    driver.ClickAt({(male.XMax() + female.X) / 2, male.Center().Y});
    EXPECT_FALSE(driver.IsOn(panel + "/Genders/Male"));
    EXPECT_FALSE(driver.IsOn(panel + "/Genders/Female"));
    driver.Click(panel + "/Genders/Male");
    EXPECT_TRUE(driver.IsActive(panel + "/Genders/Male/Check"));
    // Taking the second choice must also clear the first one's check mark, so at most one is
    // shown.
    driver.Click(panel + "/Genders/Female");
    EXPECT_FALSE(driver.IsActive(panel + "/Genders/Male/Check"));
    EXPECT_TRUE(driver.IsActive(panel + "/Genders/Female/Check"));

    // The age starts at 10, so thirteen clicks give the 23 expected in the event.
    for (int i = 0; i < 13; ++i) driver.Click(panel + "/Plus");
    driver.Click(panel + "/Confirm");
    EXPECT_FALSE(launch.Shown("PlayerAnalyticsWindowViewModel"));
    const auto sent = launch.analytics->Named("user_info");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(*sent[0]->Parameters.Find("age"), framework::AnalyticsValue(std::int32_t{23}));
    // Read while the launch is still running, so a save made on shutdown cannot stand in for the
    // one made on confirm.
    const auto save = nlohmann::json::parse(prefs.GetString(framework::SaveKeys::LocalSaveDataKey, "{}"));
    EXPECT_TRUE(nlohmann::json::parse(save.at("SHARED").get<std::string>()).at("wasShownGenderPopup").get<bool>());
}

// A popup takes the input meant for what lies under it; Escape and a click outside close the settings,
// while the questionnaire, which needs an answer, stays.
TEST(StartupPopups, APopupBlocksTheScreenUnderItAndOnlyTheSettingsCloseOnEscapeOrOutside) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto driver = launch.Driver();
    const std::string patrol = std::string(kTopBar) + "/Patrol", settings = std::string(kTopBar) + "/Settings";
    ASSERT_TRUE(launch.Shown("PlayerAnalyticsWindowViewModel"));
    EXPECT_FALSE(driver.IsClickable(settings));
    EXPECT_FALSE(driver.IsClickable(patrol));
    // Clicks the point and not the button, so the click goes to whatever lies on top there, which
    // has to be the questionnaire.
    driver.ClickAt(driver.CenterOf(patrol));
    EXPECT_TRUE(driver.Cancel());  // taken, and nothing happens
    // Time for a patrol started by mistake to show itself; the missing City below means that none
    // was.
    launch.Frames(5);
    EXPECT_TRUE(launch.Shown("PlayerAnalyticsWindowViewModel"));
    EXPECT_EQ(launch.game->World().Find("City"), nullptr);

    AnswerTheQuestionnaire(launch);
    const std::string panel = std::string(kSettings) + "/Panel";
    struct Case {
        const char* Name;
        std::function<void()> Close;
    };
    // Each way of closing starts from freshly opened settings. The click outside lands on Patrol's
    // centre on purpose: it must close the popup without also pressing the button beneath.
    const Case cases[] = {
        {"Escape", [&] { EXPECT_TRUE(driver.Cancel()); }},
        {"a click outside, where Patrol lies under it", [&] { driver.ClickAt(driver.CenterOf(patrol)); }},
        {"the close button", [&] { driver.Click(panel + "/Close"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        driver.Click(settings);
        launch.Frames(1);
        ASSERT_TRUE(launch.Shown("SettingsPopupViewModel"));
        EXPECT_FALSE(driver.IsClickable(patrol));
        driver.ClickAt(driver.CenterOf(panel + "/Title"));  // the panel itself keeps it open
        EXPECT_TRUE(launch.Shown("SettingsPopupViewModel"));
        c.Close();
        EXPECT_FALSE(launch.Shown("SettingsPopupViewModel"));
    }
    // Checked after all three ways of closing, so a click that leaked through to Patrol in any
    // round has had frames in which to load the City.
    launch.Frames(5);
    EXPECT_EQ(launch.game->World().Find("City"), nullptr);
    EXPECT_FALSE(driver.Cancel());  // nothing left to back out of
}

TEST(StartupPopups, TheQuestionnaireSendsOneChoiceAndIsNotShownAgain) {
    platform::MemoryPreferences prefs;
    {
        // The inner block ends this launch before the next one starts on the same preferences, so
        // the second sees only what was stored.
        Launch launch(prefs);
        ASSERT_TRUE(launch.Shown("PlayerAnalyticsWindowViewModel"));
        auto form = launch.game->Services().Resolve<PlayerAnalyticsWindowViewModel>();
        EXPECT_FALSE(form->IsInteractive());
        // Both setters are called with true; the later one wins and turns the first off, so the
        // form holds one choice even when it is driven without its buttons.
        form->SetMale(true);
        form->SetFemale(true);
        EXPECT_FALSE(form->Male());
        EXPECT_TRUE(form->IsInteractive());
        form->SetFemale(false);
        EXPECT_TRUE(form->IsInteractive());  // any change enables the confirm button
        form->ButtonPlayerAnalytics();       // nothing chosen: only disables it
        EXPECT_FALSE(form->IsInteractive());
        EXPECT_TRUE(launch.analytics->Named("user_info").empty());
        EXPECT_TRUE(launch.Shown("PlayerAnalyticsWindowViewModel"));

        form->SetFemale(true);
        form->SetAgeCount(27);
        form->ButtonPlayerAnalytics();
        const auto sent = launch.analytics->Named("user_info");
        ASSERT_EQ(sent.size(), 1u);
        const auto keys = sent[0]->Keys();
        // Guards the two index reads below, which would run past the end of a shorter list.
        ASSERT_GE(keys.size(), 2u);
        EXPECT_EQ(keys[0], "gender");  // the choice first, then the global parameters
        EXPECT_EQ(keys[1], "age");
        EXPECT_EQ(*sent[0]->Parameters.Find("gender"), framework::AnalyticsValue(std::string("female")));
        EXPECT_EQ(*sent[0]->Parameters.Find("age"), framework::AnalyticsValue(std::int32_t{27}));
        EXPECT_FALSE(launch.Shown("PlayerAnalyticsWindowViewModel"));
    }
    Launch again(prefs);  // the flag went out with the final save
    EXPECT_TRUE(again.Shown("StationHudViewModel"));
    EXPECT_FALSE(again.Shown("PlayerAnalyticsWindowViewModel"));
}

TEST(StartupPopups, TheSettingsSwitchesWriteOnlyRealChangesAndUnknownLanguagesAreIgnored) {
    platform::MemoryPreferences prefs;
    Launch launch(prefs);
    auto settings = launch.game->Services().Resolve<SettingsPopupViewModel>();
    settings->Init();
    // A save is one commit of the preferences.
    auto saves = [&] { return prefs.CommitCount(); };
    auto& sound = *launch.game->Services().Resolve<framework::ISoundService>();

    // Commits are compared with a count taken just before, because the launch may have made some
    // already.
    const auto before = saves();
    settings->SetVolume(true);  // already on
    EXPECT_EQ(saves(), before);
    // The same value twice must cost one commit: the first call changes the volume, the second
    // finds it already off.
    settings->SetVolume(false);
    settings->SetVolume(false);
    EXPECT_EQ(saves(), before + 1);
    sound.SetMusicVolume(0.3f);
    // Counted after the volume is set, so that a commit made by the sound service itself is not
    // charged to the switch.
    const auto stored = saves();
    // Any volume above zero shows as on, so turning it on again must neither save nor raise 0.3 to
    // full.
    settings->SetMusic(true);  // 0.3 reads as on
    EXPECT_EQ(saves(), stored);
    EXPECT_FLOAT_EQ(sound.MusicVolume(), 0.3f);

    auto& localization = *launch.game->Services().Resolve<framework::ILocalizationManager>();
    int switches = 0;
    // The listener writes to a local that goes away before the launch does, so it is removed below
    // as soon as the two calls are made.
    const auto listener = localization.AddOnLocaleChanged([&] { ++switches; });
    const auto locale = localization.Locale();
    const auto commits = prefs.CommitCount();
    // Two requests that must change nothing: a language the game does not have, and the one
    // already in use. Neither may call the listener, change the locale or commit.
    settings->SetLanguage("Klingon");
    settings->SetLanguage(settings->Language());
    localization.RemoveOnLocaleChanged(listener);
    EXPECT_EQ(switches, 0);
    EXPECT_EQ(localization.Locale(), locale);
    EXPECT_EQ(prefs.CommitCount(), commits);  // no language choice stored
    // The list holds each language's name in that language, so Russian appears as "Русский" here
    // while the locale itself is called "Russian".
    EXPECT_EQ(settings->Languages(), (std::vector<std::string>{"English", "Русский"}));
}

}  // namespace
}  // namespace precinct::startup
