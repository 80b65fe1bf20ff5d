// One launch of the whole game, headless, on fake clocks and silent audio: the start-up runs to its end
// (or its error) in the constructor; the members let a test read the analytics events, the log, the
// windows and the sounds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/TestEnvironment.h"
#include "fixtures/game/AnalyticsRecorder.h"
#include "framework/abtests/ResolveABGroupsCommand.h"
#include "framework/routing/AppRouter.h"
#include "platform/audio/FakeAudio.h"
#include "platform/log/Log.h"
#include "platform/tasks/RunDetached.h"
#include "platform/ui/UiDriver.h"
#include "startup/Game.h"
#include "startup/popups/ErrorPopupViewModel.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"

namespace precinct::startup::testing {

using precinct::testing::BinaryDir;

class FailingAbHandler final : public framework::CommandHandler<framework::ResolveABGroupsCommand> {
public:
    void Process(framework::ResolveABGroupsCommand&, framework::CommandContext&) override {
        throw std::runtime_error("Can't Roll Group For Test: t1");
    }
};

class Launch {
public:
    // The UTC clock starts at now and moves only when a test moves it.
    explicit Launch(platform::IPreferences& prefs, GameOverrides overrides = {},
                    const platform::IScreen* screen = nullptr, platform::UtcTime now = {},
                    platform::IRenderBackend* renderer = nullptr) {
        utc.Set(now);
        GameOptions options;
        options.Log = &log;
        options.Preferences = &prefs;
        options.ResourcesDir = BinaryDir() / "resources";
        options.UtcClock = &utc;
        options.SteadyClock = &steady;
        options.FastThread = false;
        options.Screen = screen;
        options.Renderer = renderer;
        options.Audio = &audio;
        options.Overrides = std::move(overrides);
        // Most tests look at something past the tutorials; those of the tutorial ask for it.
        if (!options.Overrides.Tutorials) options.Overrides.Tutorials = false;
        options.Overrides.AnalyticsSenders.push_back(analytics);
        game = std::make_unique<Game>(std::move(options));
        for (int frame = 0; frame < 10 && !game->IsStartupDone(); ++frame) {
            game->Listener().OnFrame(1.0f / 60);
            game->Listener().OnLateFrame(1.0f / 60);
            steady.Advance(std::chrono::milliseconds(16));
        }
    }

    // The step names of the "loading_step" events sent so far, in order.
    std::vector<std::string> Steps() const { return analytics->Texts("loading_step", "step_name"); }
    // The "loading_step" event of this step, with the global parameters; null when none was sent.
    const precinct::testing::ReceivedEvent* Step(const std::string& step) const {
        return analytics->Last("loading_step", "step_name", step);
    }
    std::string ErrorText() { return game->Services().Resolve<ErrorPopupViewModel>()->ErrorText(); }
    // The window's node under the manager is active.
    bool Shown(const char* window) const {
        const platform::Node* node = game->Windows().GetNode().Find(window);
        return node && node->ActiveSelf();
    }

    // Every window template loaded and bound without a logged failure.
    bool BindingsClean() const {
        for (const auto& line : log.Lines())
            if (line.Text.find("[Binding]") != std::string::npos ||
                line.Text.find("binding error") != std::string::npos)
                return ADD_FAILURE() << line.Text, false;
        return true;
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            game->Listener().OnFrame(1.0f / 60);
            game->Listener().OnLateFrame(1.0f / 60);
        }
    }
    platform::UiDriver Driver() { return platform::UiDriver(game->World(), game->Ui(), game->Events()); }
    // Runs the route (its failure is logged), then two frames.
    void Route(const std::string& route) {
        auto& router = *game->Services().Resolve<framework::IAppRouter>();
        platform::RunDetached(router.Run(framework::AppPath(route)), log);
        Frames(2);
    }
    // The game clock moves on, then three frames: the timers that end on the way finish.
    void Pass(platform::TimeSpan by) {
        utc.Advance(by);
        Frames(3);
    }
    // The first station visit's questionnaire, answered as a person would (no frame runs).
    void AnswerTheQuestionnaire() {
        auto form = game->Services().Resolve<PlayerAnalyticsWindowViewModel>();
        form->SetMale(true);
        form->ButtonPlayerAnalytics();
    }

    platform::CaptureLog log;
    // Every analytics event of every run of this launch.
    std::shared_ptr<precinct::testing::RecordingSender> analytics =
        std::make_shared<precinct::testing::RecordingSender>();
    platform::FakeUtcClock utc;
    platform::FakeSteadyClock steady;
    platform::FakeAudioBackend audio{steady};
    std::unique_ptr<Game> game;
};

// A start-up whose A/B roll fails: the error popup stays up over the loading window.
inline GameOverrides FailingAbRoll() {
    GameOverrides overrides;
    overrides.Handlers.push_back(std::make_shared<FailingAbHandler>());
    return overrides;
}

}  // namespace precinct::startup::testing
