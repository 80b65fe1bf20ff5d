// The software renderer's shortcuts against drawing every command as it comes: the same picture for
// covered fills, veils folded into the fill under them, clipped covers, pictures kept pre-scaled and
// cached spans; and a cached span drawn again when its commands or the window's size change.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/TestEnvironment.h"
#include "platform/render_sdl/Screenshot.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "render_sdl/RenderFixture.h"

namespace precinct::platform {
namespace {

// Draws the same command lists through two SdlRenderer instances that differ only in their
// Shortcuts option, then compares the pixels read back from memory. Each list goes through several
// frames on both, so pictures and spans kept from an earlier frame are compared as well as freshly
// drawn ones. A second test draws into a resizable window instead and watches the LayerRedraws
// counter to see when a kept span is reused and when it is drawn anew.
constexpr int W = 200;
constexpr int H = 150;

// The member order matters: the software renderer draws into the surface and the SdlRenderer draws
// through that renderer, so they are built in this order and destroyed in reverse.
struct Target {
    Target(const ResourceRoot& root, ILog& log, bool shortcuts)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())),
          sdl(*renderer, Options(root, shortcuts), log) {}
    // Static, so that the window test can use the same options without building a Target.
    static SdlRendererOptions Options(const ResourceRoot& root, bool shortcuts) {
        SdlRendererOptions options = SdlRendererOptions::ForGame(root);
        options.Shortcuts = shortcuts;
        return options;
    }
    // Clears to opaque black first, so a pixel that a shortcut wrongly leaves out shows up as
    // black or as whatever lies under it, not as the previous frame's picture.
    UniqueSurface Frame(const DrawList& list) {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        sdl.DrawScreen(list);
        sdl.EndFrame();
        return ReadOutput(*renderer);
    }
    UniqueSurface surface;
    UniqueRenderer renderer;
    SdlRenderer sdl;
};

// The largest difference of any channel at any pixel.
int LargestDifference(const SDL_Surface& a, const SDL_Surface& b) {
    int worst = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Alpha is left out of the comparison. The channels are promoted to int before the
            // subtraction, so 10 - 250 gives -240 and counts as 240 instead of wrapping round.
            const SDL_Color p = PixelAt(a, x, y), q = PixelAt(b, x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

Color Rgba(float r, float g, float b, float a = 1) { return {r, g, b, a}; }

class RenderShortcutsTest : public ::testing::Test {
protected:
    RenderShortcutsTest() {
        // The commands name these files without folder root or extension, as "Ui/Opaque" and
        // "Ui/Glass". Both are 10 x 10, so the larger areas used in the lists force scaling, and
        // only the second is translucent.
        WriteSolidPng(resources.Path() / "Ui" / "Opaque.png", 10, 10, {40, 160, 90, 255});
        WriteSolidPng(resources.Path() / "Ui" / "Glass.png", 10, 10, {250, 250, 250, 120});
    }
    testing::TempDir resources;
    ResourceRoot root{resources.Path()};
    CaptureLog log;
};

TEST_F(RenderShortcutsTest, EachListLooksAsItDoesDrawnCommandByCommand) {
    struct Case {
        const char* name;
        std::function<void(DrawList&)> build;
        int tolerance;  // blending scaled or unscaled rounds a translucent edge a little differently
    };
    const std::vector<Case> cases = {
        {"fills wholly and partly under a later opaque panel, a veil around it",
         [](DrawList& l) {
             l.Add(RectCommand{{0, 0, W, H}, Rgba(0.2f, 0.6f, 0.3f)});
             l.Add(RectCommand{{40, 40, 30, 30}, Rgba(1, 0, 0)});
             l.Add(RectCommand{{5, 20, 100, 20}, Rgba(0, 0, 1, 0.6f)});
             l.Add(RectCommand{{0, 0, W, H}, Rgba(0, 0, 0, 0.5f)});
             // This panel spans x 20 to 170 and y 30 to 130. It hides the red square entirely, but
             // the blue bar (x 5 to 105, y 20 to 40) still shows above and to the left of it,
             // under the veil.
             l.Add(RectCommand{{20, 30, 150, 100}, Rgba(0.9f, 0.9f, 0.8f)});
         },
         0},
        {"veils folded into the opaque fill under them, one inside it and two over the whole of it",
         [](DrawList& l) {
             l.Add(RectCommand{{10, 10, 180, 60}, Rgba(0.2f, 0.23f, 0.31f)});
             // Zero tolerance means folding must round as blending does. For red, 0.55 of 0.05
             // over 0.2 gives 0.1175, and the next veil, a tenth of white, lifts that to about
             // 0.206.
             l.Add(RectCommand{{10, 10, 180, 60}, Rgba(0.05f, 0.06f, 0.09f, 0.55f)});
             l.Add(RectCommand{{10, 10, 180, 60}, Rgba(1, 1, 1, 0.1f)});
             l.Add(RectCommand{{30, 20, 40, 20}, Rgba(0.9f, 0.3f, 0.1f, 0.7f)});
             l.Add(RectCommand{{30, 20, 40, 20}, Rgba(0.1f, 0.9f, 0.1f, 0.3f)});
         },
         0},
        {"a veil over two fills and over a picture is blended, not folded",
         [](DrawList& l) {
             l.Add(RectCommand{{0, 0, 100, 80}, Rgba(1, 0, 0)});
             l.Add(RectCommand{{100, 0, 100, 80}, Rgba(0, 1, 0)});
             // Spans x 50 to 150 across the seam at x = 100, so neither fill contains it and no
             // single folded colour could replace it.
             l.Add(RectCommand{{50, 10, 100, 60}, Rgba(0, 0, 0, 0.5f)});
             l.Add(SpriteCommand{{10, 90, 50, 50}, "Ui/Opaque", Color::White(), false});
             l.Add(RectCommand{{10, 90, 50, 50}, Rgba(1, 1, 1, 0.5f)});
         },
         0},
        {"a cover clipped to part of itself hides only that part",
         [](DrawList& l) {
             l.Add(RectCommand{{0, 0, W, H}, Rgba(0.5f, 0.5f, 0.5f)});
             l.Add(RectCommand{{20, 20, 60, 60}, Rgba(1, 0, 0)});
             l.Add(SpriteCommand{{100, 20, 60, 60}, "Ui/Glass", Color::White(), false});
             // The clip ends at x = 50, so the full-size blue fill hides only part of the red
             // square (x 20 to 80) and none of the picture at x = 100. Treating the fill as an
             // unclipped cover would drop both.
             l.Add(PushClipCommand{{0, 0, 50, H}});
             l.Add(RectCommand{{0, 0, W, H}, Rgba(0, 0, 1)});
             l.Add(PopClipCommand{});
         },
         0},
        {"pictures scaled, tinted and faded over an opaque scaled picture, lines and text under a panel",
         [](DrawList& l) {
             l.Add(SpriteCommand{{0, 0, W, H}, "Ui/Opaque", Color::White(), false});
             l.Add(SpriteCommand{{10, 10, 64, 64}, "Ui/Glass", Color::White(), false});
             l.Add(SpriteCommand{{80, 10, 37, 23}, "Ui/Glass", Rgba(1, 0.5f, 0.5f, 0.8f), false});
             l.Add(SpriteCommand{{120, 40, 70, 30}, "Ui/Glass", Color::White(), true});
             l.Add(LineCommand{{{10, 100}, {190, 140}}, 6, Rgba(1, 1, 0)});
             l.Add(LineCommand{{{10, 140}, {60, 90}}, 1, Rgba(0, 1, 1)});
             l.Add(TextCommand{{10, 80, 180, 30}, "Shift plan", 20, Rgba(1, 1, 1)});
             l.Add(RectCommand{{100, 85, 100, 65}, Rgba(0.1f, 0.1f, 0.1f)});
         },
         4},
        {"a cached span under what moves, a veil and a panel",
         [](DrawList& l) {
             l.BeginCachedSpan();
             l.Add(RectCommand{{0, 0, W, H}, Rgba(0.37f, 0.6f, 0.36f)});
             l.Add(RectCommand{{30, 0, 20, H}, Rgba(0.29f, 0.31f, 0.34f)});
             l.Add(LineCommand{{{0, 0}, {W, H}}, 8, Rgba(0.29f, 0.31f, 0.34f)});
             l.Add(SpriteCommand{{60, 60, 30, 30}, "Ui/Glass", Color::White(), true});
             l.EndCachedSpan();
             l.Add(SpriteCommand{{120, 20, 26, 26}, "Ui/Glass", Color::White(), false});
             l.Add(RectCommand{{0, 0, W, H}, Rgba(0, 0, 0, 0.5f)});
             // Hides the span's picture at (60, 60) completely, while the one at (120, 20), drawn
             // outside the span, stays visible under the veil.
             l.Add(RectCommand{{10, 10, 100, 100}, Rgba(0.2f, 0.23f, 0.31f)});
         },
         4},
    };
    // Both targets live through all the cases, so anything kept from one list is still around when
    // the next is drawn.
    Target plain(root, log, false), quick(root, log, true);
    for (const auto& [name, build, tolerance] : cases) {
        DrawList list;
        build(list);
        // Pictures are kept scaled from their second frame on, spans from their first.
        for (int frame = 0; frame < 3; ++frame) {
            auto expected = plain.Frame(list);
            auto drawn = quick.Frame(list);
            EXPECT_LE(LargestDifference(*expected, *drawn), tolerance) << name << ", frame " << frame;
        }
    }
    // Equal pixels alone would also pass if no shortcut ever ran. These counts show that one side
    // did keep scaled pictures and that the reference did not.
    EXPECT_GT(quick.sdl.ScaledPictures(), 0u);
    EXPECT_EQ(plain.sdl.ScaledPictures(), 0u);
}

// A window under SDL's dummy video driver, so that the output can change size under the same commands.
TEST_F(RenderShortcutsTest, ACachedSpanIsDrawnAgainWhenItsCommandsOrTheOutputSizeChange) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Declared before the window and renderers so that it is destroyed after them, including when
    // an assertion or the skip below returns early.
    struct Quit {
        ~Quit() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    } quit;
    UniqueWindow window(SDL_CreateWindow("cache", 0, 0, W, H, SDL_WINDOW_RESIZABLE));
    ASSERT_TRUE(window) << SDL_GetError();
    UniqueRenderer renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    ASSERT_TRUE(renderer) << SDL_GetError();
    SdlRenderer sdl(*renderer, Target::Options(root, true), log);
    // Builds a new list on every call, so reuse has to come from equal commands, not from being
    // handed the same list object.
    auto frame = [&](float markX) {
        DrawList list;
        list.BeginCachedSpan();
        list.Add(RectCommand{{0, 0, 4000, 4000}, Rgba(0, 1, 0)});  // the ground, larger than any window
        list.Add(RectCommand{{markX, 10, 20, 20}, Rgba(1, 0, 0)});
        list.EndCachedSpan();
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        sdl.DrawScreen(list);
        sdl.EndFrame();
        return ReadOutput(*renderer);
    };
    const SDL_Color green{0, 255, 0, 255}, red{255, 0, 0, 255};

    auto first = frame(10);
    EXPECT_TRUE(Near(PixelAt(*first, 15, 15), red));
    EXPECT_EQ(sdl.LayerRedraws(), 1u);
    auto kept = frame(10);
    EXPECT_EQ(sdl.LayerRedraws(), 1u) << "nothing changed";
    EXPECT_TRUE(Near(PixelAt(*kept, 15, 15), red));
    EXPECT_TRUE(Near(PixelAt(*kept, 100, 100), green));

    auto moved = frame(60);  // the camera moved: every command of the span is somewhere else
    EXPECT_EQ(sdl.LayerRedraws(), 2u);
    EXPECT_TRUE(Near(PixelAt(*moved, 15, 15), green));
    // The mark now covers x 60 to 80, so x = 65 is red and x = 15 has gone back to the ground
    // colour.
    EXPECT_TRUE(Near(PixelAt(*moved, 65, 15), red));

    SDL_SetWindowSize(window.get(), W + 100, H + 60);
    // Lets SDL process the resize before the output size is asked for.
    SDL_PumpEvents();
    int w = 0, h = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(renderer.get(), &w, &h), 0);
    if (w != W + 100) GTEST_SKIP() << "this video driver does not resize its windows";
    // The mark stays at 60, so the commands equal the previous frame's and only the new size can
    // account for the third redraw.
    auto resized = frame(60);
    EXPECT_EQ(sdl.LayerRedraws(), 3u);
    // The point (280, 190) lies outside the old 200 x 150 output, so a layer kept at the old size
    // would leave the black of the clear there.
    EXPECT_TRUE(Near(PixelAt(*resized, W + 80, H + 40), green)) << "the span covers the grown window";
}

}  // namespace
}  // namespace precinct::platform
