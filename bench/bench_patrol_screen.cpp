// The busiest patrol screen: one frame of the city (the shipped map, 10 cars of which 5 patrol cars
// drawing their route, lit points) under a HUD of 20 call marks, the clock and a list panel, drawn by
// the SDL software renderer at 540 x 960; and the view-model update of such a frame (the map layer over
// 20 calls on the map, the notification list and the clock) with its allocations. Resources come from
// PRECINCT_BINARY_DIR (default build/release).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "../tests/ecs/support/CountingAllocator.h"
#include "../tests/patrol/support/PatrolDay.h"
#include "framework/localization/ResourceReader.h"
#include "patrol/city/CityChecks.h"
#include "patrol/ui/GameplayHudViewModel.h"
#include "patrol/view/CityView.h"

#ifdef PRECINCT_HAVE_SDL_RENDER
#include "platform/render_sdl/SdlRenderBackend.h"
#include "platform/render_sdl/UiFont.h"
#include "platform/scene/SceneWorld.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#endif

namespace precinct::patrol {
namespace {

using namespace test;

// Measures the two halves of a patrol frame separately. The view-model benchmark runs a real
// PatrolDay until its calls are there, then refreshes the HUD models over it without drawing. The
// drawing benchmark runs no simulation: ScreenBench places cars on the shipped map by hand, lays a
// HUD built from JSON text over it, and renders both into a memory surface. The two share this
// mark count and the resource folder, so changing the count alters both loads.
constexpr int Marks = 20;

// Serves both as the root for the city file and as the root for the images.
std::filesystem::path Resources() {
    const char* dir = std::getenv("PRECINCT_BINARY_DIR");
    return std::filesystem::path(dir ? dir : "build/release") / "resources";
}

// A flat top-down projection that ignores height and returns a constant depth of 10. World origin
// lands on the screen centre, so (100, 0, 0) becomes (290, 480) and (0, 0, -100) becomes (270,
// 460). The four points used by the benchmark therefore all fall inside 540 x 960.
struct FixedProjection final : ICityProjection {
    platform::Vec3 WorldToScreenPoint(platform::Vec3 w) const override {
        return {w.X * 0.2f + 270, w.Z * 0.2f + 480, 10};
    }
    platform::Vec2 ScreenSize() const override { return {540, 960}; }
};

// Twenty calls on the map at once, each waiting for an answer, with officers dropped on some of them.
void BM_ViewModelUpdate(benchmark::State& state) {
    std::vector<Json> rows = {Currency("SoftCurrency"), Currency("HardCurrency"), Flag("Energy", true),
                              Meta("MaxOwnedCops", "20"), Meta("CrimeIconsCollection", "A;B;C;D;E")};
    std::vector<std::string> ids;
    // The calls cycle through four points, five to each, so c1, c5, c9, c13 and c17 share P1. The
    // long response time keeps them waiting while the refresh is measured.
    for (int i = 0; i < Marks; ++i) {
        ids.push_back("c" + std::to_string(i));
        rows.push_back(Call(ids.back(), "P" + std::to_string(i % 4), {{"ResponseTime", 100000}}));
    }
    rows.push_back(Pool("pool", ids));
    PatrolApp app(rows);
    std::vector<std::tuple<std::string, int, int>> officers;
    for (int i = 0; i < 10; ++i) officers.emplace_back("o" + std::to_string(i), 10 * i, 6);
    app.Player(officers, "pool");
    FakeCity city({{"P0", {100, 0, 0}}, {"P1", {0, 0, 100}}, {"P2", {-100, 0, 0}}, {"P3", {0, 0, -100}}});
    StraightLineMesh mesh;
    PatrolDay day(app, city, mesh);
    day.Begin();
    day.RunUntil([&] { return day.Data().Result().FinishedMissions.size() == Marks; });
    FixedProjection camera;
    // The services and the lambdas refer to day, city and camera, so those locals must be declared
    // first and outlive the view models.
    CallMarkServices services{
        day.Data(), [&]() -> IGameplayController& { return day.Controller(); }, city, app.config, camera, app.log};
    auto hud = std::make_shared<HudViewModel>(day.Data(), app.config);
    GameplayHudViewModel layer(services, app.bus, [&] { return &day.Get<EcsActionSystem>(); });
    layer.SetHud(*hud);
    GameplayCallNotificationViewModel list(services, day.Get<NotificationListModel>());
    // The dragged index is written to the day's shared Temp data before each drop, because
    // OnDropped is passed only its own index.
    for (int i = 0; i < 4; ++i) {
        day.Data().Temp.draggedCopIndex = i;
        layer.OnDropped(i);
    }
    // The warm-up and the measured loop share this lambda, so both take the same path through the
    // clock, the map layer and the list.
    auto frame = [&] {
        hud->RefreshClock();
        layer.Refresh();
        list.Refresh();
    };
    // Warm: the marks exist, the drops are applied, the countdowns run.
    for (int i = 0; i < 4; ++i) {
        day.Frame();
        frame();
    }
    std::size_t allocations = 0;
    {
        // Opened only after the warm-up, so building the marks is not counted. The loop never
        // calls day.Frame(), so each pass refreshes the same simulated state and the figure is the
        // cost of a refresh without a simulation step.
        const ecs::testing::AllocationScope scope;
        for (auto _ : state) {
            day.Data().World().LastSimulated();  // the frame's snapshot
            frame();
        }
        allocations = scope.Count();
    }
    // An average over all iterations; the lower bound of 1 keeps the division defined if no
    // iteration ran.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // Reported so that a fast result from a screen with too few marks or entries can be
    // recognised.
    state.counters["marks"] = static_cast<double>(hud->Incidents().Count());
    state.counters["entries"] = static_cast<double>(list.Notification().Count());
}
BENCHMARK(BM_ViewModelUpdate)->Unit(benchmark::kMicrosecond);

#ifdef PRECINCT_HAVE_SDL_RENDER

// Builds one node as JSON text. The anchors and pivot are zero, so x and y are offsets from the
// parent's (0, 0) corner. Both components and children are comma-separated JSON objects without a
// leading comma; when empty, their part is left out. Strings go in unescaped, so a name must not
// contain quotes or backslashes.
std::string Box(const std::string& name, float x, float y, float w, float h, const std::string& components,
                const std::string& children = "") {
    auto n = [](float v) { return std::to_string(v); };
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
           n(x) + ", " + n(y) + R"(], "sizeDelta": [)" + n(w) + ", " + n(h) + "]}" +
           (components.empty() ? "" : ", " + components) + "]" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

// The HUD over the city: 20 marks (frame, crime icon, power badge with its number), the clock panel and
// a list of five entries.
std::string HudJson() {
    std::string nodes;
    const char* frames[] = {"Hud/MarkGreen", "Hud/MarkYellow", "Hud/MarkRed"};
    const char* icons[] = {"Icons/Crime/Theft", "Icons/Crime/Disorder", "Icons/Crime/Traffic", "Icons/Crime/Violence"};
    for (int i = 0; i < Marks; ++i) {
        // Five columns 100 apart and four rows 120 apart, using integer division for the row. Mark
        // 7 is in column 2, row 1, at x = 220 and y = 370; mark 19 ends at x = 420 + 72 = 492,
        // inside the 540 width.
        const float x = 20 + static_cast<float>(i % 5) * 100, y = 250 + static_cast<float>(i / 5) * 120;
        // Frames repeat every three marks and icons every four, so neighbours differ. Mark 7 gets
        // the yellow frame, the violence icon and the number 17.
        const std::string children =
            Box("Frame", 0, 0, 72, 84, R"({"type": "Image", "sprite": ")" + std::string(frames[i % 3]) + R"("})") +
            "," +
            Box("Icon", 14, 22, 44, 44, R"({"type": "Image", "sprite": ")" + std::string(icons[i % 4]) + R"("})") +
            "," +
            Box("Badge", 46, 60, 34, 26, R"({"type": "Image", "sprite": "Hud/Panel"})",
                Box("Value", 0, 0, 34, 26,
                    R"({"type": "Text", "fontSize": 18, "alignment": "MiddleCenter", "color": "#FFFFFF", "text": ")" +
                        std::to_string(10 + i) + R"("})"));
        // The comma goes before every mark but the first, because JSON allows none at the end of
        // the array.
        nodes += (i ? "," : "") + Box("Mark" + std::to_string(i), x, y, 72, 84, "", children);
    }
    nodes +=
        "," +
        Box("Clock", 180, 790, 180, 56, R"({"type": "Image", "sprite": "Hud/Panel"})",
            Box("Time", 60, 4, 110, 48,
                R"({"type": "Text", "fontSize": 32, "alignment": "MiddleCenter", "color": "#FFFFFF", "text": "13:44"})"));
    // Entries are 52 high and 58 apart, which leaves a gap of 6.
    for (int i = 0; i < 5; ++i)
        nodes +=
            "," +
            Box("Entry" + std::to_string(i), 10, 12 + static_cast<float>(i) * 58, 250, 52,
                R"({"type": "Image", "sprite": "Hud/Panel"})",
                Box("Name", 20, 14, 166, 26,
                    R"({"type": "Text", "fontSize": 17, "alignment": "MiddleLeft", "color": "#FFFFFF", "text": "Warehouse alarm"})"));
    // The sorting order of 10 puts this canvas above the city's, which has -100.
    return R"({"name": "Hud", "components": [{"type": "Canvas", "sortingOrder": 10}], "children": [)" + nodes + "]}";
}

// Owns everything one drawn frame needs. The member order matters: city and screen come before the
// camera and scene built from them, images and log before the backend, and world, screen and
// backend before ui. Destruction runs the other way, so the renderer goes before the surface it
// draws into.
class ScreenBench {
public:
    ScreenBench() : city(ReadCity()), camera(city.Map.Camera, screen), scene(city.Map) {
        // Registration has to come before the HUD template is parsed, since Parse looks up
        // component types in this registry.
        platform::RegisterUiComponents(registry);
        world.CreateScene("Bench");
        // Ten cars: five patrol cars on routes across the city, five traffic cars.
        for (int i = 0; i < 10; ++i) {
            // The modulo reuses points when the map has fewer than ten, but each list needs at
            // least one.
            const auto& from = city.Map.TrafficPoints[static_cast<std::size_t>(i) % city.Map.TrafficPoints.size()];
            const auto& to = city.Map.MissionPoints[static_cast<std::size_t>(i) % city.Map.MissionPoints.size()];
            CarView& car = views.CreateView(i + 1, i < 5 ? "Cars/Patrol" : "Cars/Traffic", from.Position);
            car.Rotation = LookRotation(to.Position - from.Position);
            if (i < 5) {
                std::vector<platform::Vec3> route;
                // Nine points at equal steps from start to target: k = 0 is the start, k = 4 the
                // midpoint and k = 8 the target.
                for (int k = 0; k <= 8; ++k)
                    route.push_back(from.Position + (to.Position - from.Position) * (static_cast<float>(k) / 8));
                car.DrawPath(route);
            }
        }
        // Indexes the first three mission points directly, so the map must have at least three.
        for (int i = 0; i < 3; ++i) scene.MissionPoints()[static_cast<std::size_t>(i)].SetLightVisibility(true);
        scene.SetLightVisibility(true);
        platform::Node& root = world.ActiveScene().CreateRoot("CityUi");
        root.AddComponent<platform::RectTransform>();
        root.AddComponent<platform::Canvas>().SetSortingOrder(-100);
        platform::Node& view = root.CreateChild("View");
        view.AddComponent<platform::RectTransform>().Stretch();
        view.AddComponent<CityView>(CityViewSources{std::make_shared<CityPicture>(CityPicture::FromMap(city.Map)),
                                                    scene, views, lighting, weather, camera});
        auto hud = platform::Template::Parse("Ui/Hud", HudJson(), registry);
        platform::Instantiator::Instantiate(hud, world.ActiveScene());
        // The surface has the same size as the FixedScreen used for layout. The software renderer
        // draws into it, so it must exist first, and the backend is attached last.
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        backend.Attach(*renderer);
    }
    // Detaching happens before any member is destroyed, while the renderer is still alive.
    ~ScreenBench() { backend.Detach(); }

    // Static because it supplies the first member, before the rest of the object exists.
    static City ReadCity() {
        return LoadCity(framework::FileResourceReader(Resources()).ReadBytes("Scenes/city.json"));
    }
    // Keeps a pointer to images, so the resource root must outlive the options and what is built
    // from them.
    static platform::SdlRendererOptions Options(const platform::ResourceRoot& images) {
        platform::SdlRendererOptions options;
        options.FontFile = platform::FindUiFont();
        options.Images = &images;
        return options;
    }
    // The order is fixed: update the world, let ui submit the frame, clear the target, then draw
    // what was submitted. Clearing stops pixels of the previous frame from showing through.
    void Frame() {
        world.Update(1.0f / 60);  // the route colour moves: every frame differs
        ui.Render();
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        backend.Draw();
    }

    City city;
    platform::FixedScreen screen{540, 960};
    CityViewCamera camera;
    SceneInfoBehaviour scene;
    ViewProvider views;
    DayNightCircle lighting;
    WeatherActivationController weather;
    platform::ResourceRoot images{Resources()};
    platform::NullLog log;
    platform::ComponentRegistry registry;
    platform::SceneWorld world{log};
    platform::UniqueSurface surface;
    platform::UniqueRenderer renderer;
    platform::SdlRenderBackend backend{Options(images), log};
    platform::UiSystem ui{world, screen, backend};
};

void BM_BusiestScreenFrame(benchmark::State& state) {
    ScreenBench bench;
    bench.weather.rain = true;
    bench.lighting.MaterialValue = 0.5f;
    // One frame is drawn outside the timed loop, after rain and lighting are set, so first-time
    // work is not measured.
    bench.Frame();
    for (auto _ : state) bench.Frame();
    state.counters["commands"] = static_cast<double>(bench.backend.LastFrame().Size());
}
// Each repetition calls the function again and builds a new ScreenBench; only the aggregates of
// the five are printed.
BENCHMARK(BM_BusiestScreenFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

#endif

}  // namespace
}  // namespace precinct::patrol

BENCHMARK_MAIN();
