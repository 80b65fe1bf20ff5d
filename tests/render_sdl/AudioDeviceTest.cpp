// The game in its window on a machine without a sound card: it tries the device once, says so in one
// log line and goes on silent, with none of the audio library's own error lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fixtures/TestEnvironment.h"

namespace precinct::platform {
namespace {

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

int CountOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST(AudioDeviceTest, NoSoundCardGivesOneLogLineAndASilentGame) {
    testing::TempDir dir;
    const auto game = testing::BinaryDir() / "src" / "app" / "precinct";
    const auto out = dir.Path() / "out.txt";
    const std::string command = "SDL_AUDIODRIVER=alsa XDG_STATE_HOME=" + Quoted(dir.Path() / "state") + " " +
                                Quoted(game) + " --data-dir " + Quoted(dir.Path() / "data") +
                                " --quit-after-frames 5 > " + Quoted(out) + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    const std::string output = text.str();
    if (CountOf(output, "[Sound] no audio device") == 0) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(CountOf(output, "[Sound] no audio device"), 1) << output;
    EXPECT_EQ(CountOf(output, "ALSA lib"), 0) << output;
}

}  // namespace
}  // namespace precinct::platform
