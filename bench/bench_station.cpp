// The station screen on SDL's software renderer at 540 x 960: every room built and furnished, the room
// window open over the reception. Measured: one whole frame (the game's update, layout, the draw list
// and drawing it), and idle frames, of which none may need drawing while nothing changes. Resources come
// from PRECINCT_BINARY_DIR (default ./build/release).
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#ifdef PRECINCT_HAVE_SDL_RENDER

#include "DrawnGame.h"
#include "framework/commands/CommandsProcessor.h"
#include "framework/config/ConfigManager.h"
#include "framework/routing/AppRouter.h"
#include "framework/widgets/CurrencyAmount.h"
#include "model/config/StationConfigs.h"
#include "model/station/StationCommands.h"
#include "model/wallet/IWallet.h"

namespace {

using namespace precinct;

class StationBench : public bench::DrawnGame {
public:
    StationBench() {
        auto& services = Game().Services();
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
