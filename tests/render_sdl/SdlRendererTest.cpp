// The SDL renderer checked by its pixels: a window template with text and a picture saved as a PNG,
// masks, group alpha, missing pictures, the world pass and the text cache.
#include <SDL_image.h>

#include "platform/render_sdl/UiFont.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "render_sdl/RenderFixture.h"

namespace precinct::platform {
namespace {

constexpr SDL_Color kBadge{240, 140, 20, 255};

class SdlRendererTest : public RenderFixture {
protected:
    SdlRendererTest() { WriteSolidPng(resources.Path() / "Ui" / "Badge.png", 16, 16, kBadge); }
};

TEST_F(SdlRendererTest, AWindowTemplateSavedAsPngShowsItsLabelOnThePanelAndItsPicture) {
    // Layout space has y up: the label sits in the panel's top part, the badge in its lower-left.
    Make(CanvasJson("Canvas", 0,
                    Box("Panel", 20, 20, 360, 260, R"({"type": "Image", "color": "#E6E6E6"})",
                        Box("Label", 20, 180, 320, 60,
                            R"({"type": "Text", "text": "Shift plan", "fontSize": 40, "color": "#202020",
                                "alignment": "MiddleLeft"})") +
                            "," + Box("Badge", 20, 20, 120, 120, R"({"type": "Image", "sprite": "Ui/Badge"})"))));
    DrawFrame();
    const auto file = resources.Path() / "shot.png";
    SaveScreenshot(*renderer, file);
    auto shot = LoadPng(file);
    ASSERT_TRUE(shot) << IMG_GetError();
    ASSERT_EQ(shot->w, Width);
    ASSERT_EQ(shot->h, Height);

    // Screen rows grow downwards: the label covers y 40..100, the badge y 140..260, both from x 40.
    const SDL_Rect label{40, 40, 320, 60};
    const SDL_Rect badge{40, 140, 120, 120};
    const SDL_Rect bareStrip{200, 140, 160, 120};
    EXPECT_GT(CountPixels(*shot, label, IsDark), 400) << "the label's glyphs";
    EXPECT_GT(CountPixels(*shot, label, IsLight), 10000) << "the panel around the glyphs";
    EXPECT_EQ(CountPixels(*shot, badge, [](SDL_Color c) { return Near(c, kBadge); }), 120 * 120);
    EXPECT_EQ(CountPixels(*shot, bareStrip, IsLight), 160 * 120);
    EXPECT_TRUE(Near(PixelAt(*shot, 5, 5), {0, 0, 0, 255})) << "outside the panel";
    EXPECT_FALSE(log.Contains("[Render]"));
}

TEST_F(SdlRendererTest, AMaskClipsItsChildrenAndGroupAlphaFadesASubtree) {
    Make(CanvasJson("Canvas", 0,
                    Box("Window", 0, 0, 200, 300,
                        R"({"type": "Image", "color": "#FFFFFF"}, {"type": "Mask", "showMaskGraphic": false})",
                        Box("Wide", 0, 0, 400, 300, R"({"type": "Image", "color": "#FF0000"})")) +
                        "," +
                        Box("Faded", 200, 0, 200, 300,
                            R"({"type": "Image", "color": "#FFFFFF"}, {"type": "CanvasGroup", "alpha": 0.5})")));
    auto frame = DrawFrame();
    EXPECT_TRUE(Near(PixelAt(*frame, 100, 150), {255, 0, 0, 255})) << "inside the mask";
    // Right of the mask the red child is clipped away; the faded white shows at half strength over black.
    EXPECT_TRUE(Near(PixelAt(*frame, 300, 150), {128, 128, 128, 255}));
}

TEST_F(SdlRendererTest, AnEmptyClipHidesWhatItHoldsAndAnUnbalancedListLeavesNoClipBehind) {
    SdlRenderer& sdl = *backend.Renderer();
    DrawList list;
    list.Add(PushClipCommand{{10, 10, 0, 50}});
    list.Add(RectCommand{{0, 0, 400, 300}, {1, 0, 0, 1}});
    list.Add(PopClipCommand{});
    list.Add(PushClipCommand{{0, 0, 100, 100}});  // never popped
    DrawList after;
    after.Add(RectCommand{{150, 150, 100, 100}, {0, 0, 1, 1}});
    SDL_RenderClear(renderer.get());
    sdl.DrawScreen(list);
    sdl.DrawScreen(after);
    auto frame = ReadOutput(*renderer);
    EXPECT_EQ(CountPixels(*frame, {0, 0, Width, Height}, [](SDL_Color c) { return c.r > 0; }), 0);
    EXPECT_TRUE(Near(PixelAt(*frame, 200, 200), {0, 0, 255, 255}));
}

TEST_F(SdlRendererTest, RectanglesAndPicturesMeetingAtFractionalEdgesLeaveNoGap) {
    DrawList list;
    for (int i = 0; i < 7; ++i) {
        const float y = static_cast<float>(i) * 38.4f;
        list.Add(RectCommand{{0, y, 100, 38.4f}, {1, 1, 1, 1}});
        list.Add(SpriteCommand{{100, y, 100, 38.4f}, "Ui/Badge", Color::White(), false});
    }
    SDL_RenderClear(renderer.get());
    backend.Renderer()->DrawScreen(list);
    auto frame = ReadOutput(*renderer);
    EXPECT_EQ(CountPixels(*frame, {0, 0, 200, 268}, [](SDL_Color c) { return Near(c, {0, 0, 0, 255}); }), 0);
}

// A picture far larger than the output is drawn from the texels in view only; they land where the whole
// picture would put them.
TEST_F(SdlRendererTest, APictureLargerThanTheOutputShowsItsTexelsInViewWhereTheyBelong) {
    const auto file = resources.Path() / "Ui" / "Halves.png";
    UniqueSurface halves(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    const SDL_Rect left{0, 0, 2, 4}, right{2, 0, 2, 4};
    SDL_FillRect(halves.get(), &left, SDL_MapRGBA(halves->format, 255, 0, 0, 255));
    SDL_FillRect(halves.get(), &right, SDL_MapRGBA(halves->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(halves.get(), file.c_str()), 0) << SDL_GetError();
    DrawList list;
    // Texels of 400 pixels; the halves meet at x = -600 + 800 = 200 (SDL's scaling may move it a pixel or two).
    list.Add(SpriteCommand{{-600, -450, 1600, 1200}, "Ui/Halves", Color::White(), false});
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    backend.Renderer()->DrawScreen(list);
    auto frame = ReadOutput(*renderer);
    auto is = [](SDL_Color want) { return [want](SDL_Color c) { return Near(c, want); }; };
    EXPECT_EQ(CountPixels(*frame, {0, 0, 196, Height}, is({255, 0, 0, 255})), 196 * Height);
    EXPECT_EQ(CountPixels(*frame, {204, 0, 196, Height}, is({0, 0, 255, 255})), 196 * Height);
}

TEST_F(SdlRendererTest, AMissingPictureDrawsAPlaceholderAndIsLoggedOnce) {
    Make(CanvasJson("Canvas", 0,
                    Box("Ghost", 0, 0, 160, 160, R"({"type": "Image", "sprite": "Ui/Nowhere", "color": "#00FF00"})") +
                        "," + Box("Escape", 200, 0, 100, 100, R"({"type": "Image", "sprite": "../outside"})")));
    DrawFrame();
    auto frame = DrawFrame();
    // The checker's magenta cells, untinted by the green.
    EXPECT_GT(CountPixels(*frame, {0, 140, 160, 160},
                          [](SDL_Color c) {
                              return Near(c, {255, 0, 255, 255});
                          }),
              160 * 160 / 3);
    int missing = 0;
    for (const auto& line : log.Texts()) missing += line.find("missing image 'Ui/Nowhere'") != std::string::npos;
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(log.Contains("missing image '../outside'"));
    EXPECT_EQ(backend.Renderer()->Images().MissingCount(), 2u);
}

// A world layer of one unit square at the origin and a thick line, seen through a movable camera.
class SquareLayer final : public IWorldLayer {
public:
    OrthographicCamera camera;
    OrthographicCamera Camera() const override { return camera; }
    void DrawWorld(DrawList& list) const override {
        list.Add(RectCommand{{0, 0, 1, 1}, {0, 0, 1, 1}});
        list.Add(LineCommand{{{-6, -3}, {6, -3}}, 0.2f, {0, 1, 0, 1}, false});
    }
};

TEST_F(SdlRendererTest, TheWorldIsDrawnThroughItsCameraUnderTheUi) {
    SquareLayer layer;
    backend.AddWorldLayer(layer);
    Make(CanvasJson("Canvas", 0, Box("Corner", 0, 0, 50, 50, R"({"type": "Image", "color": "#FFFFFF"})")));
    // 300 px high over 10 units: 30 px a unit, the origin at the centre (200, 150).
    auto frame = DrawFrame();
    EXPECT_TRUE(Near(PixelAt(*frame, 215, 135), {0, 0, 255, 255})) << "the square is above and right of the centre";
    EXPECT_TRUE(Near(PixelAt(*frame, 185, 135), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(*frame, 100, 240), {0, 255, 0, 255})) << "the line 3 units below the centre, 6 px thick";
    EXPECT_TRUE(Near(PixelAt(*frame, 100, 247), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(*frame, 25, 275), {255, 255, 255, 255})) << "the UI over the world";

    // Moving the camera one unit right and zooming in twice moves the square to the left of the centre.
    layer.camera = {{1, 0}, 2.5f};
    frame = DrawFrame();
    EXPECT_TRUE(Near(PixelAt(*frame, 170, 120), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(*frame, 230, 120), {0, 0, 0, 255}));

    backend.RemoveWorldLayer(layer);
    frame = DrawFrame();
    EXPECT_TRUE(Near(PixelAt(*frame, 170, 120), {0, 0, 0, 255}));
}

// The window draws only frames whose picture would change; each change below must be seen, and an
// unchanged frame must not be.
TEST_F(SdlRendererTest, AFrameNeedsDrawingOnlyWhenItsPictureWouldChange) {
    SquareLayer layer;
    backend.AddWorldLayer(layer);
    Node& canvas = Make(
        CanvasJson("Canvas", 0, Box("Label", 0, 0, 200, 50, R"({"type": "Text", "text": "Day 1", "fontSize": 24})")));
    ui.Render();
    EXPECT_TRUE(backend.NeedsDraw()) << "nothing painted yet";
    DrawFrame();
    ui.Render();
    EXPECT_FALSE(backend.NeedsDraw()) << "the same frame again";

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a text", [&] { canvas.Require("Label").GetComponent<Text>()->SetText("Day 2"); }},
        {"the world camera",
         [&] {
             layer.camera.Position = {1, 0};
         }},
        {"a lost picture", [&] { backend.Invalidate(); }},
        {"a layer gone", [&] { backend.RemoveWorldLayer(layer); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        ui.Render();
        EXPECT_TRUE(backend.NeedsDraw()) << what;
        DrawFrame();
        ui.Render();
        EXPECT_FALSE(backend.NeedsDraw()) << "after drawing " << what;
    }
}

TEST_F(SdlRendererTest, RenderedTextIsCachedAcrossFramesAndFadesAndDroppedWhenUnused) {
    std::string labels;
    for (int i = 0; i < 5; ++i)
        labels +=
            (i ? "," : "") + Box("Label" + std::to_string(i), 0, static_cast<float>(i * 50), 400, 50,
                                 R"({"type": "Text", "text": "Officer )" + std::to_string(i) + R"(", "fontSize": 24})");
    Node& canvas = Make(CanvasJson("Canvas", 0, Box("Group", 0, 0, 400, 300, R"({"type": "CanvasGroup"})", labels)));
    DrawFrame();
    auto first = backend.Renderer()->TextStats();
    EXPECT_EQ(first.Misses, 5u);

    // A fade changes only the opacity, which is not part of what is cached.
    canvas.Require("Group").GetComponent<CanvasGroup>()->SetAlpha(0.4f);
    DrawFrame();
    auto second = backend.Renderer()->TextStats();
    EXPECT_EQ(second.Misses, 5u);
    EXPECT_EQ(second.Hits, first.Hits + 5);

    // A new text is a miss; the label that no longer shows is dropped after three idle frames.
    canvas.Require("Group/Label0").GetComponent<Text>()->SetText("Sergeant");
    for (int i = 0; i < 2; ++i) DrawFrame();
    EXPECT_EQ(backend.Renderer()->TextStats().Entries, 6u);
    DrawFrame();
    auto last = backend.Renderer()->TextStats();
    EXPECT_EQ(last.Misses, 6u);
    EXPECT_EQ(last.Evictions, 1u);
    EXPECT_EQ(last.Entries, 5u);
}

TEST_F(SdlRendererTest, CyrillicTextDrawsGlyphs) {
    Make(CanvasJson(
        "Canvas", 0,
        Box("Panel", 0, 0, 400, 300, R"({"type": "Image", "color": "#FFFFFF"})",
            Box("Label", 0, 0, 400, 300,
                R"({"type": "Text", "text": "Дежурная часть", "fontSize": 40, "alignment": "MiddleCenter"})"))));
    auto frame = DrawFrame();
    EXPECT_GT(CountPixels(*frame, {0, 100, 400, 100}, IsDark), 400);
    EXPECT_FALSE(log.Contains("cannot be drawn"));
}

// The first and last column and row of the area that hold glyph pixels (dark on the white panel).
std::pair<SDL_Point, SDL_Point> InkBounds(const SDL_Surface& s, SDL_Rect area) {
    SDL_Point low{s.w, s.h}, high{-1, -1};
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (IsDark(PixelAt(s, x, y))) {
                low = {std::min(low.x, x), std::min(low.y, y)};
                high = {std::max(high.x, x), std::max(high.y, y)};
            }
    return {low, high};
}

// A word is never broken across lines: it stands out of a box too narrow for it, or, with best fit, the
// text shrinks until it fits; words still move to the next line at spaces.
TEST_F(SdlRendererTest, LinesBreakOnlyBetweenWordsAndBestFitShrinksTheTextIntoItsBox) {
    struct Case {
        const char* Text;
        bool BestFit;
        int Lines;
        bool InsideTheBox;
    };
    const Case cases[] = {
        {"Настройки", false, 1, false},
        {"Настройки", true, 1, true},
        {"Ночная смена", false, 2, true},
    };
    // Each box: 130 x 90 at x 135, one above the other; a 24 px font (a line is about 28 px high).
    std::string boxes;
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        boxes += (i ? "," : "") + Box("Label" + std::to_string(i), 135, static_cast<float>(5 + 100 * (2 - i)), 130, 90,
                                      std::string(R"({"type": "Text", "fontSize": 24, "color": "#000000",)") +
                                          R"("alignment": "MiddleCenter", "minFontSize": 12, "bestFit": )" +
                                          (c.BestFit ? "true" : "false") + R"(, "text": ")" + c.Text + R"("})");
    }
    Make(CanvasJson("Canvas", 0, Box("Panel", 0, 0, 400, 300, R"({"type": "Image", "color": "#FFFFFF"})", boxes)));
    auto frame = DrawFrame();
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.Text) + (c.BestFit ? ", best fit" : ""));
        const auto [low, high] = InkBounds(*frame, {0, 5 + 100 * i, 400, 90});
        ASSERT_LE(low.x, high.x) << "no glyphs";
        const int inkHeight = high.y - low.y + 1;
        EXPECT_EQ(inkHeight > 30 ? 2 : 1, c.Lines) << inkHeight;
        EXPECT_EQ(low.x >= 135 && high.x < 265, c.InsideTheBox) << low.x << ".." << high.x;
    }
}

TEST(UiFontTest, AMissingFontIsAClearError) {
    try {
        FindUiFont({"/nowhere/DejaVuSans.ttf"});
        FAIL() << "no error";
    } catch (const RenderError& error) {
        EXPECT_NE(std::string(error.what()).find("/nowhere/DejaVuSans.ttf"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("fonts-dejavu-core"), std::string::npos);
    }
    EXPECT_EQ(FindUiFont(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

}  // namespace
}  // namespace precinct::platform
