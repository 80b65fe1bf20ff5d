// The patrol day's costs: one tick of a full day (20 calls on the map or under way, 10 officers, 5
// patrol cars and 10 traffic cars driving), with its allocations, and whole shipped days played by the
// greedy player at 1/60 s frames, one benchmark per pool. Resources come from PRECINCT_BINARY_DIR
// (default build/release).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "../tests/ecs/support/CountingAllocator.h"
#include "../tests/patrol/support/GreedyPlayer.h"
#include "framework/localization/ResourceReader.h"

namespace precinct::patrol {
namespace {

using namespace test;

// Times the patrol simulation at two scales: single updates of a day held under steady load, and
// days played from start to finish. Both build a PatrolApp from configuration rows, join it to a
// fake city and a straight-line mesh in a PatrolDay, and call Begin before driving anything. The
// tick benchmark makes up its rows, while the played days parse the shipped bundle. Setup stays
// out of the measured time in both. The helper here picks the lowest of the repetitions and needs
// a non-empty list.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

// Each top-level element of the parsed bundle becomes one row. Without the environment variable
// the path is relative, so it depends on the working directory.
std::vector<Json> ShippedRows() {
    const char* dir = std::getenv("PRECINCT_BINARY_DIR");
    const auto resources = std::filesystem::path(dir ? dir : "build/release") / "resources";
    const Json bundle = Json::parse(framework::FileResourceReader(resources).ReadBytes("BinConfigs/config"));
    return {bundle.begin(), bundle.end()};
}

std::vector<Json> FullDayRows() {
    std::vector<Json> rows = {Currency("SoftCurrency"),      Currency("HardCurrency"),
                              Flag("Energy", true),          Flag("TrafficCarsFeature", true),
                              Meta("TrafficCarCount", "10"), Meta("TrafficCarSpeed", "0.01"),
                              Meta("MaxOwnedCops", "20")};
    std::vector<std::string> ids;
    // Five calls share each of the four points: c0, c4, c8, c12 and c16 all use P0.
    for (int i = 0; i < 20; ++i) {
        ids.push_back("c" + std::to_string(i));
        rows.push_back(Call(ids.back(), "P" + std::to_string(i % 4),
                            {{"ResponseTime", 100000}, {"CompleteTime", 100000}, {"TimeOnPoint", 10}}));
    }
    rows.push_back(Pool("pool", ids));
    return rows;
}

void BM_FullDayTick(benchmark::State& state) {
    PatrolApp app(FullDayRows());
    std::vector<std::tuple<std::string, int, int>> officers;
    for (int i = 0; i < 10; ++i) officers.emplace_back("o" + std::to_string(i), 10 * i, 6);
    app.Player(officers, "pool");
    FakeCity city({{"P0", {1000, 0, 0}}, {"P1", {0, 0, 1000}}, {"P2", {-1000, 0, 0}}, {"P3", {0, 0, -1000}}});
    city.Traffic = {{500, 0, 500}, {-500, 0, 500}, {-500, 0, -500}, {500, 0, -500}};
    StraightLineMesh mesh;
    mesh.Pieces = 40;
    PatrolDay day(app, city, mesh);
    day.Begin();
    day.RunUntil([&] { return day.Data().Result().FinishedMissions.size() == 20; });
    // Officers go out in pairs, so ten of them answer five calls: c0 gets o0 and o1, c4 gets o8
    // and o9.
    for (int i = 0; i < 5; ++i)
        day.Controller().SendToCall("c" + std::to_string(i),
                                    {"o" + std::to_string(2 * i), "o" + std::to_string(2 * i + 1)});
    auto& simulation = day.Get<GameplaySimulationService>();
    // These updates run before the timed loop, so the work that follows a dispatch is not charged
    // to the steady tick.
    for (int i = 0; i < 64; ++i) simulation.DoUpdate(Frame60);

    std::size_t allocations = 0;
    {
        // The scope opens after the warm-up and is read before it closes, which keeps setup and
        // the counters below out of the count.
        const ecs::testing::AllocationScope scope;
        for (auto _ : state) simulation.DoUpdate(Frame60);
        allocations = scope.Count();
    }
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) /
                                        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    int entities = 0;
    for (const auto entry : day.State().GetAll(ecs::CarComponent::Default)) {
        static_cast<void>(entry);
        ++entities;
    }
    state.counters["patrol_cars"] = entities;
    state.counters["errors"] = static_cast<double>(app.errors.Errors.size());
}
BENCHMARK(BM_FullDayTick)->Repetitions(9)->ReportAggregatesOnly(true)->ComputeStatistics("min", Fastest);

void BM_ShippedDayGreedy(benchmark::State& state) {
    const auto rows = ShippedRows();
    const std::string pools[] = {"pool_rookie", "pool_beat", "pool_district", "pool_night"};
    const std::string& pool = pools[state.range(0)];
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The inner block ends while the timer is paused, so tearing down the day and the app
            // is not timed either.
            PatrolApp app(rows);
            app.NewPlayer();
            app.Get<model::IPlayerGlobalParameters>().Data()->PatrolPoolId = pool;
            FakeCity city = CityFor(app.config);
            StraightLineMesh mesh;
            PatrolDay day(app, city, mesh);
            day.Begin();
            GreedyPlayer player(day);
            state.ResumeTiming();
            // At 1/60 s a frame, 60 * 60 * 30 = 108000 frames are 30 minutes. Each iteration
            // overwrites the count, so the counter shows the last day.
            frames = player.PlayDay(60 * 60 * 30);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetLabel(pool);
    state.counters["frames"] = frames;
}
// The range 0 to 3 indexes the pools array, so a pool added there also needs a wider range here.
BENCHMARK(BM_ShippedDayGreedy)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace precinct::patrol

BENCHMARK_MAIN();
