// A seeded headless run is reproducible: the same seed and frame count end in the same model, another
// seed does not, and every run says which seed it used.
#include <gtest/gtest.h>

#include <regex>

#include "startup/GameProgram.h"

namespace precinct::startup {
namespace {

// Gives the sixteen hex digits of the first checksum line, or an empty string when the output has
// none. Two outputs without the line therefore compare equal, so a caller has to rule out the
// empty result before it compares two runs.
std::string Checksum(const std::string& output) {
    std::smatch match;
    const std::regex line("model checksum: ([0-9a-f]{16})");
    return std::regex_search(output, match, line) ? match[1].str() : "";
}

TEST(ReproducibleRun, TheSameSeedAndFramesGiveTheSameModelAndAnotherSeedDoesNot) {
    testing::TempDir a, b, c;
    const std::string first = RunGameProgram(a, "--seed 7 --frames 90", "run");
    const std::string second = RunGameProgram(b, "--seed 7 --frames 90", "run");
    const std::string other = RunGameProgram(c, "--seed 8 --frames 90", "run");
    // This has to stop the test first: if neither run printed a checksum, the equality below would
    // hold between two empty strings.
    ASSERT_NE(Checksum(first), "") << first;
    EXPECT_EQ(Checksum(first), Checksum(second)) << first << "\n---\n" << second;
    EXPECT_NE(Checksum(first), Checksum(other));
    EXPECT_NE(first.find("[App] seed: 7"), std::string::npos) << first;
}

TEST(ReproducibleRun, AnUnseededRunLogsTheSeedItDrew) {
    testing::TempDir dir;
    const std::string output = RunGameProgram(dir, "--frames 5", "run");
    // The drawn number can't be known beforehand, so only its form is checked.
    EXPECT_TRUE(std::regex_search(output, std::regex(R"(\[App\] seed: \d+)"))) << output;
}

TEST(ReproducibleRun, AStartTimeThatIsNotIso8601IsRefusedByName) {
    testing::TempDir dir;
    // The program is run directly here because the exit status matters as well as the text. Error
    // output joins the same file, so the message is found whichever stream it goes to.
    const auto game = testing::BinaryDir() / "src" / "app" / "precinct";
    const std::string command = "'" + game.string() + "' --headless --frames 1 --data-dir '" +
                                (dir.Path() / "data").string() + "' --start-time yesterday > '" +
                                (dir.Path() / "out.txt").string() + "' 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_NE(ReadAll(dir.Path() / "out.txt").find("yesterday"), std::string::npos) << ReadAll(dir.Path() / "out.txt");
}

}  // namespace
}  // namespace precinct::startup
