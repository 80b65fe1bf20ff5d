// The game's own screenshot run, as a player or a script starts it: no display, one PNG of the first
// screen, exit code 0.
#include <gtest/gtest.h>

#include <cstdlib>

#include "render_sdl/RenderFixture.h"

namespace precinct::platform {
namespace {

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

TEST(ScreenshotCommandTest, TheGameWritesItsFirstScreenWithoutADisplay) {
    testing::TempDir dir;
    const auto game = testing::BinaryDir() / "src" / "app" / "precinct";
    ASSERT_TRUE(std::filesystem::exists(game)) << game;
    const auto shot = dir.Path() / "shot.png";
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_STATE_HOME=" + Quoted(dir.Path() / "state") + " " +
        Quoted(game) + " --data-dir " + Quoted(dir.Path() / "data") + " --screenshot " + Quoted(shot) + " > " +
        Quoted(dir.Path() / "out.txt") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    auto image = LoadPng(shot);
    ASSERT_TRUE(image) << IMG_GetError();
    ASSERT_EQ(image->w, 540);
    ASSERT_EQ(image->h, 960);
    // The first screen is the loading window: its light title above the middle on a dark panel, and
    // the progress bar's blue fill below it.
    EXPECT_FALSE(IsLight(PixelAt(*image, 10, 10)));
    EXPECT_GT(CountPixels(*image, {100, 330, 340, 70}, IsLight), 1000);
    EXPECT_GT(CountPixels(*image, {50, 462, 440, 36}, [](SDL_Color c) { return c.b > 200 && c.r < 120; }), 500);
}

}  // namespace
}  // namespace precinct::platform
