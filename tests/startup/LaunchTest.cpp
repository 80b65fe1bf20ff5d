// The game program itself, headless, twice against one data directory: the first launch creates a
// player and stores it in the preferences file, the second loads that save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fixtures/TestEnvironment.h"

namespace precinct::startup {
namespace {

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game headless for some frames; returns its output (log lines).
std::string RunHeadless(const testing::TempDir& dir, int run) {
    const auto game = testing::BinaryDir() / "src" / "app" / "precinct";
    const auto out = dir.Path() / ("run" + std::to_string(run) + ".txt");
    const std::string command = "XDG_STATE_HOME=" + Quoted(dir.Path() / "state") + " " + Quoted(game) +
                                " --headless --frames 30 --data-dir " + Quoted(dir.Path() / "data") + " > " +
                                Quoted(out) + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << ReadAll(out);
    return ReadAll(out);
}

TEST(Launch, ASecondLaunchLoadsTheSaveTheFirstLaunchStored) {
    testing::TempDir dir;
    const std::string first = RunHeadless(dir, 1);
    EXPECT_NE(first.find("\"step_name\":\"10_save_not_exist\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"step_name\":\"15_finish_loading\""), std::string::npos) << first;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "preferences.sqlite"));
    // The app-analytics destination got the same events as the log.
    // With a data directory of its own, the run keeps its logs there.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "state" / "precinct"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "logs" / "precinct.log"));
    const std::string events = ReadAll(dir.Path() / "data" / "logs" / "analytics.jsonl");
    EXPECT_NE(events.find("\"loading_step\""), std::string::npos) << events;
    EXPECT_NE(events.find("\"15_finish_loading\""), std::string::npos) << events;

    const std::string second = RunHeadless(dir, 2);
    EXPECT_NE(second.find("\"step_name\":\"09_save_data_loaded\""), std::string::npos) << second;
    EXPECT_EQ(second.find("\"step_name\":\"10_save_not_exist\""), std::string::npos) << second;
    EXPECT_NE(second.find("\"step_name\":\"15_finish_loading\""), std::string::npos) << second;
    EXPECT_EQ(second.find(" error "), std::string::npos) << second;
}

}  // namespace
}  // namespace precinct::startup
