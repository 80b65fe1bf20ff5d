// The game's own screenshot run, as a player or a script starts it: no display, one PNG of the first
// screen after loading (or of a chosen frame), exit code 0.
#include <gtest/gtest.h>

#include <cstdlib>

#include "render_sdl/RenderFixture.h"

namespace precinct::platform {
namespace {

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Runs the game with the arguments; the PNG it wrote, or null.
UniqueSurface Screenshot(const testing::TempDir& dir, const std::string& arguments) {
    const auto game = testing::BinaryDir() / "src" / "app" / "precinct";
    EXPECT_TRUE(std::filesystem::exists(game)) << game;
    const auto shot = dir.Path() / "shot.png";
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_STATE_HOME=" + Quoted(dir.Path() / "state") + " " +
        Quoted(game) + " --data-dir " + Quoted(dir.Path() / "data") + " --screenshot " + Quoted(shot) + " " +
        arguments + " > " + Quoted(dir.Path() / "out.txt") + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return LoadPng(shot);
}

bool IsBarBlue(SDL_Color c) { return c.b > 200 && c.r < 120 && c.g > 150; }

TEST(ScreenshotCommandTest, TheGameWritesItsFirstScreenAfterLoadingWithoutADisplay) {
    testing::TempDir dir;
    auto image = Screenshot(dir, "");
    ASSERT_TRUE(image) << IMG_GetError();
    ASSERT_EQ(image->w, 540);
    ASSERT_EQ(image->h, 960);
    // A new player starts in the first tutorial: its welcome's light title and blue button over the
    // paused city, and no loading bar across the middle.
    EXPECT_GT(CountPixels(*image, {190, 325, 240, 35}, IsLight), 300);
    EXPECT_GT(CountPixels(*image, {130, 590, 280, 50}, [](SDL_Color c) { return c.b > 120 && c.r < 100; }), 3000);
    EXPECT_EQ(CountPixels(*image, {50, 462, 440, 36}, IsBarBlue), 0);
}

TEST(ScreenshotCommandTest, AChosenFrameIsTakenReadyOrNot) {
    testing::TempDir dir;
    auto image = Screenshot(dir, "--screenshot-after-frames 0");
    ASSERT_TRUE(image) << IMG_GetError();
    // The very first frame comes before the station's top bar.
    EXPECT_EQ(CountPixels(*image, {370, 20, 150, 60}, [](SDL_Color c) { return c.b > 60 && c.r < 40; }), 0);
}

}  // namespace
}  // namespace precinct::platform
