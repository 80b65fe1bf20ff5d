// One frame of a busy screen drawn by the SDL software renderer: 200 widgets (50 rows of a panel, an
// icon, a label and a badge) on the game's 540 x 960 window. Measured twice: the backend alone drawing
// the submitted frame, and the whole frame (layout, draw list, drawing). The text cache must be hit
// on every frame after the first: the misses after the first frame are counted and must stay 0.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#ifdef PRECINCT_HAVE_SDL_RENDER

#include <SDL_image.h>
#include <unistd.h>

#include <string>

#include "platform/render_sdl/SdlRenderBackend.h"
#include "platform/render_sdl/UiFont.h"
#include "platform/scene/SceneWorld.h"
#include "platform/scene/Template.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

namespace precinct::platform {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kRows = 50;

std::string Node(const std::string& name, float x, float y, float w, float h, const std::string& component) {
    auto n = [](float v) { return std::to_string(v); };
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
           n(x) + ", " + n(y) + R"(], "sizeDelta": [)" + n(w) + ", " + n(h) + "]}, " + component + "]";
}

// Two columns of 25 rows; each row a panel with an icon, a label and a badge.
std::string Screen() {
    std::string rows;
    const float w = kWidth / 2.0f, h = static_cast<float>(kHeight) / (kRows / 2);
    for (int i = 0; i < kRows; ++i) {
        const float x = static_cast<float>(i % 2) * w, y = static_cast<float>(i / 2) * h;
        const std::string id = std::to_string(i);
        std::string children =
            Node("Icon", 4, 4, h - 8, h - 8, R"({"type": "Image", "sprite": "Ui/Icon"})") + "}," +
            Node(
                "Label", h, 0, w - 2 * h, h,
                R"({"type": "Text", "fontSize": 18, "alignment": "MiddleLeft", "color": "#202020", "text": "Officer )" +
                    id + R"( on patrol"})") +
            "}," + Node("Badge", w - h + 8, 8, h - 16, h - 16, R"({"type": "Image", "color": "#D04030"})") + "}";
        rows += (i ? "," : "") +
                Node("Row" + id, x, y, w, h,
                     R"({"type": "Image", "color": )" + std::string(i % 2 ? R"("#F0F0F0")" : R"("#E0E4EA")") + "}") +
                R"(, "children": [)" + children + "]}";
    }
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + rows + "]}";
}

// A scratch folder for the icon picture, removed afterwards.
struct ScratchDir {
    std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("precinct-bench-render-" + std::to_string(::getpid()));
    ScratchDir() { std::filesystem::create_directories(Path); }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

class RenderBench {
public:
    RenderBench() {
        auto icon = resources.Path / "Ui" / "Icon.png";
        std::filesystem::create_directories(icon.parent_path());
        UniqueSurface picture(SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 40, 90, 200, 255));
        IMG_SavePNG(picture.get(), icon.c_str());

        RegisterUiComponents(registry);
        world.CreateScene("Bench");
        auto t = Template::Parse("Ui/Bench", Screen(), registry);
        Instantiator::Instantiate(t, world.ActiveScene());
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        backend.Attach(*renderer);
    }
    ~RenderBench() { backend.Detach(); }

    static SdlRendererOptions Options(const ResourceRoot& images) {
        SdlRendererOptions options;
        options.FontFile = FindUiFont();
        options.Images = &images;
        return options;
    }

    void Frame(bool layoutToo) {
        if (layoutToo) ui.Render();
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        backend.Draw();
    }

    ScratchDir resources;
    ResourceRoot root{resources.Path};
    NullLog log;
    ComponentRegistry registry;
    SceneWorld world{log};
    FixedScreen screen{kWidth, kHeight};
    UniqueSurface surface;
    UniqueRenderer renderer;
    SdlRenderBackend backend{Options(root), log};
    UiSystem ui{world, screen, backend};
};

void Run(benchmark::State& state, bool layoutToo) {
    RenderBench bench;
    bench.ui.Render();
    bench.Frame(false);  // the first frame renders every text
    const auto first = bench.backend.Renderer()->TextStats();
    for (auto _ : state) bench.Frame(layoutToo);
    const auto after = bench.backend.Renderer()->TextStats();
    state.counters["commands"] = static_cast<double>(bench.backend.LastFrame().Size());
    state.counters["texts"] = static_cast<double>(bench.backend.LastFrame().Texts().size());
    state.counters["first_frame_misses"] = static_cast<double>(first.Misses);
    state.counters["later_misses"] = static_cast<double>(after.Misses - first.Misses);
    if (after.Misses != first.Misses) state.SkipWithError("the text cache missed after the first frame");
}

void BM_DrawSubmittedFrame(benchmark::State& state) { Run(state, false); }
void BM_WholeFrame(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_DrawSubmittedFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace precinct::platform

#else

BENCHMARK(precinct::bench::NoSdlRenderer);

#endif

BENCHMARK_MAIN();
