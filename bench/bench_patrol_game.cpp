// The patrol screen of the whole game on SDL's software renderer at 540 x 960, the call window open
// over it. Measured: one whole frame (the game's update, layout, the draw list and drawing it).
//
// - BM_BusiestPatrolFrame: a day of a benchmark pool (its 30 calls added to the shipped configuration
//   as the game reads it) with 20 calls waiting on the map and 10 answered by a patrol car each on its
//   way with its route line (10 officers: the player's own and copies of them), traffic and rain.
// - BM_PatrolFrameWithTheCallWindow: a shipped day of the second pool, three calls waiting, two cars out.
//
// PRECINCT_PATROL_SHOT=<file.png> writes the busiest frame as drawn, PRECINCT_PIXEL_CENSUS=1 prints
// where its pixels go (PixelCensus.h). Resources come from PRECINCT_BINARY_DIR (default ./build/release).
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#ifdef PRECINCT_HAVE_SDL_RENDER

#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "DrawnGame.h"
#include "PixelCensus.h"
#include "framework/localization/ResourceReader.h"
#include "model/officers/CopsProvider.h"
#include "patrol/GameplayController.h"
#include "patrol/SimulationData.h"
#include "patrol/systems/EcsExtension.h"
#include "platform/json/Json.h"
#include "platform/render_sdl/Screenshot.h"
#include "startup/ApplicationController.h"
#include "startup/SceneHub.h"

namespace {

using namespace precinct;

constexpr int BusiestMarks = 20;  // calls waiting on the map
constexpr int BusiestCars = 10;   // calls answered, each by a car on its way
constexpr int BusiestCalls = BusiestMarks + BusiestCars;
constexpr const char* BenchPool = "pool_bench";

// The shipped resources with a benchmark pool in the configuration: BusiestCalls calls copied from the
// shipped ones (every mission point in turn), each appearing a moment after the one before and waiting
// and driving for longer than the benchmark runs; rain all day; room for 20 officers.
class BenchPoolResources final : public framework::IResourceReader {
public:
    explicit BenchPoolResources(std::filesystem::path root) : _files(std::move(root)) {}

    std::string ReadBytes(std::string_view path) const override {
        std::string bytes = _files.ReadBytes(path);
        if (!path.ends_with("BinConfigs/config")) return bytes;
        platform::Json rows = platform::Json::parse(bytes);
        platform::Json calls = platform::Json::array(), pool;
        for (const auto& row : rows) {
            const std::string type = row.value("$type", "");
            if (type.ends_with("CallConfig") && !type.ends_with("ChoiceCallConfig")) calls.push_back(row);
            if (type.ends_with("PatrolPoolConfig") && row.value("Id", "") == "pool_beat") pool = row;
        }
        if (calls.empty() || pool.is_null()) throw std::runtime_error("the shipped calls or pool_beat are missing");
        pool["Id"] = BenchPool;
        pool["NextPoolId"] = "";
        pool["CallsList"] = platform::Json::array();
        pool["NewCallsList"] = platform::Json::array();
        pool["WeatherList"] = platform::Json::array({{{"Key", "rain"}, {"Value", 0}}});
        for (int i = 0; i < BusiestCalls; ++i) {
            platform::Json call = calls[static_cast<std::size_t>(i) % calls.size()];
            const std::string id = "bench_call_" + std::to_string(i);
            call["Id"] = id;
            call["IsFake"] = false;
            call["ResponseTime"] = 100000;
            call["CompleteTime"] = 100000;
            call["TimeOnPoint"] = 10;
            call["EnergyConsume"] = 0;
            call["SecondsAfter"] = 0.2;
            call["StartType"] = 0;
            call["ChoiceList"] = platform::Json::array();
            rows.push_back(call);
            pool["CallsList"].push_back({{"Key", id}, {"Value", 1}});
            pool["NewCallsList"].push_back(id);
        }
        rows.push_back(pool);
        for (auto& row : rows)
            if (row.value("Id", "") == "MaxOwnedCops") row["Value"] = "20";
        return rows.dump();
    }

private:
    framework::FileResourceReader _files;
};

class PatrolGameBench : public bench::DrawnGame {
public:
    explicit PatrolGameBench(const std::function<void(startup::GameOptions&)>& adjust = {}) : DrawnGame(adjust) {}

    void LoadDay(const std::string& pool) {
        auto& services = Game().Services();
        auto flow = services.Resolve<startup::ApplicationController>()->LoadPatrol(pool, true);
        Frames(6);
        if (flow.Status() != platform::TaskStatus::Succeeded) throw std::runtime_error("the patrol day did not load");
        auto hub = services.Resolve<startup::ISceneHub>();
        _data = hub->TryToResolve<patrol::SimulationData>();
        _controller = hub->TryToResolve<patrol::GameplayController>();
    }
    void WaitForCalls(std::size_t count) {
        for (int frame = 0; frame < 60 * 120 && Waiting().size() < count; ++frame) Frame();
        if (Waiting().size() < count) throw std::runtime_error("the calls never waited at once");
    }
    // One officer to each waiting call, up to cars calls; returns how many were sent.
    int Dispatch(int cars) {
        const auto& cops = Game().Services().Resolve<model::ICopsProvider>()->Cops();
        int sent = 0;
        std::size_t next = 0;
        for (const int call : Waiting()) {
            if (sent == cars) break;
            for (; next < cops.size(); ++next)
                if (_controller->SendToCall(_data->Parameters().GetCallConfig(call).Id, {cops[next]->Id}).Ok()) {
                    ++sent, ++next;
                    break;
                }
        }
        return sent;
    }
    void OpenCallWindow() {
        const auto left = Waiting();
        if (left.empty()) throw std::runtime_error("no call waits for the window");
        _controller->ShowCall(left.front());
        for (int frame = 0; frame < 30; ++frame) DrawnFrame(false);
    }

    // Calls on the map that no car has been sent to.
    std::vector<int> Waiting() const {
        std::vector<int> calls;
        const auto& state = _data->LastSimulated();
        for (const auto [id, incident] : state.GetAll(ecs::IncidentComponent::Default))
            if (state.Has(id, ecs::ActiveIncidentComponent::Default) &&
                !patrol::EcsExtension::GetCarEntity(state, incident.Index))
                calls.push_back(incident.Index);
        return calls;
    }
    int CarsOut() const {
        int n = 0;
        for (const auto [id, car] : _data->LastSimulated().GetAll(ecs::CarComponent::Default)) ++n;
        return n;
    }

private:
    std::shared_ptr<patrol::SimulationData> _data;
    std::shared_ptr<patrol::GameplayController> _controller;
};

std::unique_ptr<PatrolGameBench> BusiestScreen() {
    auto bench = std::make_unique<PatrolGameBench>([](startup::GameOptions& options) {
        options.Overrides.Resources = std::make_shared<BenchPoolResources>(options.ResourcesDir);
    });
    auto& cops = *bench->Game().Services().Resolve<model::ICopsProvider>();
    const auto first = cops.Cops().front();
    for (int i = static_cast<int>(cops.Cops().size()); i < BusiestCars; ++i) {
        auto copy = std::make_shared<model::CopData>(*first);
        copy->Id = "bench-officer-" + std::to_string(i);
        cops.AddNewOfficer(copy);
    }
    bench->LoadDay(BenchPool);
    bench->WaitForCalls(BusiestCalls);
    if (bench->Dispatch(BusiestCars) != BusiestCars) throw std::runtime_error("not every car could be sent");
    bench->Frames(20);  // the cars leave the station
    if (static_cast<int>(bench->Waiting().size()) < BusiestMarks) throw std::runtime_error("calls left the map");
    bench->OpenCallWindow();
    return bench;
}

void Report(PatrolGameBench& bench, benchmark::State& state) {
    state.counters["commands"] = static_cast<double>(bench.LastFrame().Size());
    state.counters["waiting"] = static_cast<double>(bench.Waiting().size());
    state.counters["cars"] = bench.CarsOut();
}

void BM_BusiestPatrolFrame(benchmark::State& state) {
    auto bench = BusiestScreen();
    bench->DrawnFrame(true);
    static bool reported = false;  // once, not per repetition
    if (const char* shot = std::getenv("PRECINCT_PATROL_SHOT"); shot && !reported)
        platform::SaveScreenshot(bench->Renderer(), shot);
    if (std::getenv("PRECINCT_PIXEL_CENSUS") && !reported)
        bench::PrintPixelCensus(std::cout, bench->LastFrame(), *bench->Backend().Renderer());
    reported = true;
    for (auto _ : state) benchmark::DoNotOptimize(bench->DrawnFrame(true));
    Report(*bench, state);
}

void BM_PatrolFrameWithTheCallWindow(benchmark::State& state) {
    PatrolGameBench bench;
    bench.LoadDay("pool_beat");
    bench.WaitForCalls(3);
    bench.Dispatch(2);
    bench.Frames(20);
    bench.OpenCallWindow();
    for (auto _ : state) benchmark::DoNotOptimize(bench.DrawnFrame(true));
    Report(bench, state);
}

BENCHMARK(BM_BusiestPatrolFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_PatrolFrameWithTheCallWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

#else

BENCHMARK(precinct::bench::NoSdlRenderer);

#endif

BENCHMARK_MAIN();
