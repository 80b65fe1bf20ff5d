// The station screen on SDL's software renderer at 540 x 960: every room built and furnished, the room
// window open over the reception. Measured: one whole frame (the game's update, layout, the draw list
// and drawing it), and idle frames, of which none may need drawing while nothing changes. Resources come
// from PRECINCT_BINARY_DIR (default ./build/release).
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#ifdef PRECINCT_HAVE_SDL_RENDER

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigManager.h"
#include "framework/routing/AppRouter.h"
#include "framework/widgets/CurrencyAmount.h"
#include "model/config/StationConfigs.h"
#include "model/station/StationCommands.h"
#include "model/wallet/IWallet.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/render_sdl/SdlRenderBackend.h"
#include "platform/render_sdl/UiFont.h"
#include "platform/resources/ResourceRoot.h"
#include "platform/time/Clock.h"
#include "platform/ui/Screen.h"
#include "startup/Game.h"
#include "startup/popups/PlayerAnalyticsWindowViewModel.h"

namespace {

using namespace precinct;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

using bench::ResourcesDir;

using bench::DropLog;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

class StationBench {
public:
    StationBench() : _images(ResourcesDir()), _backend(Options(_images), _log) {
        _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
        _backend.Attach(*_renderer);
        startup::GameOptions options;
        options.Log = &_log;
        options.Preferences = &_prefs;
        options.ResourcesDir = ResourcesDir();
        options.UtcClock = &_utc;
        options.SteadyClock = &_steady;
        options.FastThread = false;
        options.Renderer = &_backend;
        options.Screen = &_screen;
        _game = std::make_unique<startup::Game>(std::move(options));
        for (int frame = 0; frame < 20 && !_game->IsStartupDone(); ++frame) Frame();
        auto& services = _game->Services();
        auto form = services.Resolve<startup::PlayerAnalyticsWindowViewModel>();
        form->SetMale(true);
        form->ButtonPlayerAnalytics();
        auto& wallet = *services.Resolve<model::IWallet>();
        wallet.AddCurrency("SoftCurrency", framework::CurrencyAmount(1000000));
        auto& commands = *services.Resolve<framework::ICommandsProcessor>();
        auto& config = *services.Resolve<framework::IConfigManager>();
        for (const auto* room : config.Get<model::RoomConfig>()) commands.Execute(model::BuyRoomCommand{room->Id});
        for (const auto* item : config.Get<model::RoomItemConfig>())
            commands.Execute(model::BuyRoomItemCommand{item->Id});
        auto shown = services.Resolve<framework::IAppRouter>()->Run(
            framework::AppPath("StationScene/ShowRoomAsync?roomId=room_reception"));
        // The camera glides to the room and the timers settle.
        for (int frame = 0; frame < 180; ++frame) DrawnFrame(false);
        if (!shown.IsCompleted()) throw std::runtime_error("the room window did not open");
        shown.Result();
    }
    ~StationBench() {
        _game.reset();
        _backend.Detach();
    }

    void Frame() {
        _game->Listener().OnFrame(1.0f / 60);
        _game->Listener().OnLateFrame(1.0f / 60);
    }
    // One frame; drawn when its picture would change, or always when forced. True when it was drawn.
    bool DrawnFrame(bool force) {
        Frame();
        if (force) _backend.Invalidate();
        if (!_backend.NeedsDraw()) return false;
        SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(_renderer.get());
        return _backend.Draw();
    }
    const platform::DrawList& LastFrame() const { return _backend.LastFrame(); }

private:
    static platform::SdlRendererOptions Options(const platform::ResourceRoot& images) {
        platform::SdlRendererOptions options;
        options.FontFile = platform::FindUiFont();
        options.Images = &images;
        return options;
    }

    DropLog _log;
    platform::MemoryPreferences _prefs;
    platform::FakeUtcClock _utc;
    platform::SystemSteadyClock _steady;
    platform::FixedScreen _screen{kWidth, kHeight};
    platform::ResourceRoot _images;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> _surface;
    std::unique_ptr<SDL_Renderer, RendererDeleter> _renderer;
    platform::SdlRenderBackend _backend;
    std::unique_ptr<startup::Game> _game;
};

void BM_StationFrameWithTheRoomWindow(benchmark::State& state) {
    StationBench bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.DrawnFrame(true));
    state.counters["commands"] = static_cast<double>(bench.LastFrame().Size());
}

void BM_IdleStationFrame(benchmark::State& state) {
    StationBench bench;
    std::int64_t redraws = 0;
    for (auto _ : state) redraws += bench.DrawnFrame(false) ? 1 : 0;
    state.counters["redraws"] = static_cast<double>(redraws);
    if (redraws != 0) state.SkipWithError("an idle station frame needed drawing");
}

BENCHMARK(BM_StationFrameWithTheRoomWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_IdleStationFrame)->Unit(benchmark::kMillisecond);

}  // namespace

#else

BENCHMARK(precinct::bench::NoSdlRenderer);

#endif

BENCHMARK_MAIN();
