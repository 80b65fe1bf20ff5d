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
    // The window's clear colour where no screen covers it.
    const SDL_Color background{0x12, 0x14, 0x1C, 255};
    EXPECT_TRUE(Near(PixelAt(*image, 10, 10), background));
}

}  // namespace
}  // namespace precinct::platform
