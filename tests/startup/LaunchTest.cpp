// The game program itself, headless, twice against one data directory: the first launch creates a
// player and stores it in the preferences file, the second loads that save. What happened is read from
// the events each run added to the app-analytics file.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameProgram.h"
#include "fixtures/TestEnvironment.h"

namespace precinct::startup {
namespace {

struct ProgramRun {
    std::string Output;              // the log lines
    std::vector<std::string> Steps;  // the step names of the run's "loading_step" events, in order
};

// Runs the game headless for some frames. Every run appends its events to the data directory's
// analytics file; eventsSeen counts the lines of the earlier runs.
ProgramRun RunHeadless(const testing::TempDir& dir, int run, std::size_t& eventsSeen) {
    ProgramRun result{RunGameProgram(dir, "--frames 30", "run" + std::to_string(run)), {}};
    const auto file = dir.Path() / "data" / "logs" / "analytics.jsonl";
    if (!std::filesystem::exists(file)) {
        ADD_FAILURE() << "no analytics file\n" << result.Output;
        return result;
    }
    std::istringstream events(testing::ReadFile(file));
    std::size_t line = 0;
    for (std::string text; std::getline(events, text); ++line) {
        if (line < eventsSeen) continue;
        const auto event = nlohmann::json::parse(text);
        if (event.at("event") == "loading_step") result.Steps.push_back(event.at("parameters").at("step_name"));
    }
    eventsSeen = line;
    return result;
}

bool Has(const std::vector<std::string>& steps, const char* step) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

TEST(Launch, ASecondLaunchLoadsTheSaveTheFirstLaunchStored) {
    testing::TempDir dir;
    std::size_t events = 0;
    const ProgramRun first = RunHeadless(dir, 1, events);
    EXPECT_TRUE(Has(first.Steps, "10_save_not_exist")) << first.Output;
    ASSERT_FALSE(first.Steps.empty()) << first.Output;
    EXPECT_EQ(first.Steps.back(), "15_finish_loading") << first.Output;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "preferences.sqlite"));
    // With a data directory of its own, the run keeps its logs there.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "state" / "precinct"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "logs" / "precinct.log"));

    const ProgramRun second = RunHeadless(dir, 2, events);
    EXPECT_TRUE(Has(second.Steps, "09_save_data_loaded")) << second.Output;
    EXPECT_FALSE(Has(second.Steps, "10_save_not_exist")) << second.Output;
    ASSERT_FALSE(second.Steps.empty()) << second.Output;
    EXPECT_EQ(second.Steps.back(), "15_finish_loading") << second.Output;
    EXPECT_EQ(second.Output.find(" error "), std::string::npos) << second.Output;
}

}  // namespace
}  // namespace precinct::startup
