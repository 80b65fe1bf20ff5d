// One launch of the whole game, headless, on fake clocks and silent audio: the start-up runs to its end
// (or its error) in the constructor; the members let a test read the log, the windows and the sounds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fixtures/TestEnvironment.h"
#include "framework/abtests/ResolveABGroupsCommand.h"
#include "platform/audio/FakeAudio.h"
#include "platform/log/Log.h"
#include "platform/ui/UiDriver.h"
#include "startup/Game.h"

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
    explicit Launch(platform::IPreferences& prefs, GameOverrides overrides = {},
                    const platform::IScreen* screen = nullptr) {
        GameOptions options;
        options.Log = &log;
        options.Preferences = &prefs;
        options.ResourcesDir = BinaryDir() / "resources";
        options.UtcClock = &utc;
        options.SteadyClock = &steady;
        options.FastThread = false;
        options.Screen = screen;
        options.Audio = &audio;
        options.Overrides = std::move(overrides);
        game = std::make_unique<Game>(std::move(options));
        for (int frame = 0; frame < 10 && !game->IsStartupDone(); ++frame) {
            game->Listener().OnFrame(1.0f / 60);
            game->Listener().OnLateFrame(1.0f / 60);
            steady.Advance(std::chrono::milliseconds(16));
        }
    }

    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        const std::string marker = "[ANALYTIC] loading_step ";
        for (const auto& line : log.Lines()) {
            const auto at = line.Text.find(marker);
            if (at == std::string::npos) continue;
            steps.push_back(nlohmann::json::parse(line.Text.substr(at + marker.size())).at("step_name"));
        }
        return steps;
    }
    // The log line of the "loading_step" event with this step name; empty when none.
    std::string EventLine(const std::string& step) const {
        for (const auto& line : log.Lines())
            if (line.Text.find("[ANALYTIC] loading_step ") != std::string::npos &&
                line.Text.find("\"step_name\":\"" + step + "\"") != std::string::npos)
                return line.Text;
        return {};
    }
    std::string ErrorText() { return game->Services().Resolve<ErrorPopupViewModel>()->ErrorText(); }
    // The window's node under the manager is active.
    bool Shown(const char* window) const {
        const platform::Node* node = game->Windows().GetNode().Find(window);
        return node && node->ActiveSelf();
    }

    // How many log lines hold the fragment.
    std::size_t Count(std::string_view fragment) const {
        std::size_t count = 0;
        for (const auto& line : log.Lines()) count += line.Text.find(fragment) != std::string::npos;
        return count;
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

    platform::CaptureLog log;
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
