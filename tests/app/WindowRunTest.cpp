// The real game in its window, played by a script as a person would: the pointer and the keyboard
// through xdotool, the window's pixels read back to see what it shows, and the close asked for the way
// a window manager asks (WM_DELETE_WINDOW). Then a restart reads what the first run stored.
//
// CTest runs it under xvfb-run (DISPLAY is set). The positions to press come from the same layout
// computed headless at the window's size, so the script follows the templates as they change.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "X11Display.h"
#include "fixtures/TestEnvironment.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/save/DataSaver.h"
#include "framework/save/SaveLayout.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "startup/LaunchFixture.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"
#include "tutorial/engine/TutorialSaveData.h"

extern char** environ;

namespace precinct::startup {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540, kHeight = 960;  // the desktop window's size
constexpr const char* kForm = "AppUi/Windows/PlayerAnalyticsWindowViewModel/Panel";
constexpr const char* kSettings = "AppUi/Windows/SettingsPopupViewModel/Panel";
constexpr const char* kTopBar = "AppUi/Windows/StationHudViewModel/TopBar";

// Window coordinates (y down) of the places the script presses or looks at.
struct Spot {
    int X = 0;
    int Y = 0;
};

// The spots, from a headless run of the same content at the window's size, walked through the same
// screens: the centre of each control, and a probe inside a control's flat colour, left of its label.
std::map<std::string, Spot> LayoutSpots() {
    platform::MemoryPreferences prefs;
    platform::FixedScreen screen(kWidth, kHeight);
    testing::Launch launch(prefs, {}, &screen);
    auto driver = launch.Driver();
    std::map<std::string, Spot> spots;
    auto note = [&](const std::string& name, const std::string& path, bool probe = false) {
        driver.CenterOf(path);
        const auto rect = driver.Find(path).RequireComponent<platform::RectTransform>().ScreenRect();
        const float x = probe ? rect.X + 8 : rect.Center().X;
        spots[name] = {static_cast<int>(x), static_cast<int>(static_cast<float>(kHeight) - rect.Center().Y)};
    };
    note("male", std::string(kForm) + "/Genders/Male");
    note("male check", std::string(kForm) + "/Genders/Male", true);
    note("plus", std::string(kForm) + "/Plus");
    note("plus probe", std::string(kForm) + "/Plus", true);
    note("confirm", std::string(kForm) + "/Confirm");
    launch.game->Services().Resolve<PlayerAnalyticsWindowViewModel>()->SetMale(true);
    driver.Click(std::string(kForm) + "/Confirm");
    note("settings", std::string(kTopBar) + "/Settings");
    driver.Click(std::string(kTopBar) + "/Settings");
    launch.Frames(1);
    note("language", std::string(kSettings) + "/Language");
    note("close probe", std::string(kSettings) + "/Close", true);
    return spots;
}

using precinct::testing::Rgb;

// A template colour as the window draws it.
Rgb FromTemplate(float r, float g, float b) {
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {byte(r), byte(g), byte(b)};
}
bool Near(Rgb a, Rgb b) { return std::abs(a.R - b.R) <= 2 && std::abs(a.G - b.G) <= 2 && std::abs(a.B - b.B) <= 2; }

const Rgb kAccent = FromTemplate(0.2f, 0.45f, 0.8f);  // the popups' buttons
const Rgb kChosen = FromTemplate(0.3f, 0.8f, 0.4f);   // a chosen answer

// The game started as a player starts it, stopped at the end of the test if it still runs.
class GameProcess {
public:
    explicit GameProcess(const std::filesystem::path& dataDir) {
        const std::string game = (precinct::testing::BinaryDir() / "src" / "app" / "precinct").string();
        const std::string data = dataDir.string();
        std::vector<char*> argv{const_cast<char*>(game.c_str()), const_cast<char*>("--data-dir"),
                                const_cast<char*>(data.c_str()), nullptr};
        if (posix_spawn(&_pid, game.c_str(), nullptr, nullptr, argv.data(), environ) != 0) _pid = -1;
    }
    ~GameProcess() {
        if (_pid > 0 && !_status) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }
    pid_t Pid() const { return _pid; }
    // The wait status once it has ended within the time; none while it still runs.
    std::optional<int> WaitFor(Clock::duration limit) {
        const auto end = Clock::now() + limit;
        while (!_status && _pid > 0) {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid)
                _status = status;
            else if (Clock::now() > end)
                break;
            else
                std::this_thread::sleep_for(20ms);
        }
        return _status;
    }

private:
    pid_t _pid = -1;
    std::optional<int> _status;
};

// Waits until the condition holds; false after the limit (a guard against a hung game).
bool Eventually(const std::function<bool()>& condition, Clock::duration limit = 30s) {
    const auto end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// A player who has played the tutorials but not yet met the questionnaire, stored in the data folder:
// the window then opens on the station with the questionnaire in front.
void PastTheTutorials(const std::filesystem::path& data) {
    platform::CaptureLog log;
    auto prefs = platform::SqlitePreferences::Open(data, log);
    testing::Launch launch(*prefs);
    auto& services = launch.game->Services();
    for (const char* id : {"FirstPatrol", "FirstBuild", "FirstCase"})
        services.Resolve<tutorial::ITutorialData>()->AddCompleted(id);
    services.Resolve<framework::IDataSaver>()->Save();
}

TEST(WindowRun, AScriptedPlayerAnswersSwitchesTheLanguageAndBackAndClosesTheWindow) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run (tools/deps.sh installs it)";
    ASSERT_TRUE(Shell("command -v xdotool >/dev/null")) << "xdotool is missing: run tools/deps.sh";
    const auto spots = LayoutSpots();
    const precinct::testing::TempDir dir;
    const auto data = dir.Path() / "data";
    PastTheTutorials(data);

    {
        const precinct::testing::X11Display display;
        ASSERT_TRUE(display.IsOpen());
        GameProcess game(data);
        ASSERT_GT(game.Pid(), 0);
        std::optional<precinct::testing::X11Display::WindowId> window;
        ASSERT_TRUE(Eventually([&] { return (window = display.WindowOf(game.Pid())).has_value(); }));
        const std::string id = std::to_string(*window);
        auto at = [&](const char* name) {
            const Spot s = spots.at(name);
            return std::to_string(s.X) + " " + std::to_string(s.Y);
        };
        auto click = [&](const char* name) {
            return Shell("xdotool mousemove --window " + id + " " + at(name) + " click 1");
        };
        auto shows = [&](const char* probe, Rgb colour) {
            const Spot s = spots.at(probe);
            return Near(display.PixelAt(*window, s.X, s.Y), colour);
        };
        auto escape = [&] { return Shell("xdotool key Escape"); };

        // The questionnaire is the first thing a new player meets.
        ASSERT_TRUE(Eventually([&] { return shows("plus probe", kAccent); })) << "no questionnaire on screen";
        ASSERT_TRUE(click("male"));
        ASSERT_TRUE(Eventually([&] { return shows("male check", kChosen); })) << "the choice shows no state";
        for (int i = 0; i < 13; ++i) ASSERT_TRUE(click("plus"));  // 10 + 13
        ASSERT_TRUE(click("confirm"));
        ASSERT_TRUE(Eventually([&] { return !shows("plus probe", kAccent); })) << "the questionnaire stayed";

        // Settings: Russian, closed with Escape; opened again (a click that, were the popup still open,
        // would close it instead), back to English, closed with Escape.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(click("settings"));
            ASSERT_TRUE(Eventually([&] { return shows("close probe", kAccent); })) << "no settings on screen";
            ASSERT_TRUE(click("language"));
            ASSERT_TRUE(escape());
            ASSERT_TRUE(Eventually([&] { return !shows("close probe", kAccent); })) << "Escape left the settings";
        }

        display.RequestClose(*window);
        const auto status = game.WaitFor(30s);
        ASSERT_TRUE(status.has_value()) << "the window did not close";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    }

    // The answer went out and was stored; the language is the one chosen last.
    std::ifstream analytics(data / "logs" / "analytics.jsonl");
    std::vector<nlohmann::json> answers;
    for (std::string line; std::getline(analytics, line);)
        if (auto event = nlohmann::json::parse(line); event.at("event") == "user_info") answers.push_back(event);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].at("parameters").at("age"), 23);
    EXPECT_EQ(answers[0].at("parameters").at("gender"), "male");

    platform::CaptureLog log;
    auto prefs = platform::SqlitePreferences::Open(data, log);
    EXPECT_EQ(nlohmann::json::parse(prefs->GetString("SavedLanguage", "{}")).value("Locale", ""), "English");
    testing::Launch restart(*prefs);
    EXPECT_TRUE(restart.Shown("StationHudViewModel"));
    EXPECT_FALSE(restart.Shown("PlayerAnalyticsWindowViewModel"));
    EXPECT_EQ(restart.game->Services().Resolve<framework::ILocalizationManager>()->Locale(), "English");
}

}  // namespace
}  // namespace precinct::startup
