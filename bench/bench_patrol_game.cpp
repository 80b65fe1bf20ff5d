// The patrol screen of the whole game on SDL's software renderer at 540 x 960: a day of the second
// pool with three calls waiting, two patrol cars on their way with their route lines, traffic, the bound
// HUD with its marks, list and clock, and the call window open over it. Measured: one whole frame (the
// game's update, layout, the draw list and drawing it). Resources come from PRECINCT_BINARY_DIR
// (default ./build/release).
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#ifdef PRECINCT_HAVE_SDL_RENDER

#include <stdexcept>

#include "DrawnGame.h"
#include "model/officers/CopsProvider.h"
#include "patrol/GameplayController.h"
#include "patrol/SimulationData.h"
#include "patrol/systems/EcsExtension.h"
#include "startup/ApplicationController.h"
#include "startup/SceneHub.h"

namespace {

using namespace precinct;

class PatrolGameBench : public bench::DrawnGame {
public:
    PatrolGameBench() {
        auto& services = Game().Services();
        auto flow = services.Resolve<startup::ApplicationController>()->LoadPatrol("pool_beat", true);
        Frames(6);
        if (flow.Status() != platform::TaskStatus::Succeeded) throw std::runtime_error("the patrol day did not load");
        auto hub = services.Resolve<startup::ISceneHub>();
        _data = hub->TryToResolve<patrol::SimulationData>();
        _controller = hub->TryToResolve<patrol::GameplayController>();
        for (int frame = 0; frame < 60 * 120 && Waiting().size() < 3; ++frame) Frame();
        if (Waiting().size() < 3) throw std::runtime_error("three calls never waited at once");
        const auto& cops = services.Resolve<model::ICopsProvider>()->Cops();
        std::size_t sent = 0;
        for (const int call : Waiting()) {
            if (sent == 2 || sent >= cops.size()) break;
            if (_controller->SendToCall(_data->Parameters().GetCallConfig(call).Id, {cops[sent]->Id}).Ok()) ++sent;
        }
        Frames(20);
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
    int ActiveCalls() const {
        int n = 0;
        for (const auto [id, active] : _data->LastSimulated().GetAll(ecs::ActiveIncidentComponent::Default)) ++n;
        return n;
    }

private:
    std::shared_ptr<patrol::SimulationData> _data;
    std::shared_ptr<patrol::GameplayController> _controller;
};

void BM_PatrolFrameWithTheCallWindow(benchmark::State& state) {
    PatrolGameBench bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.DrawnFrame(true));
    state.counters["commands"] = static_cast<double>(bench.LastFrame().Size());
    state.counters["calls"] = bench.ActiveCalls();
}

BENCHMARK(BM_PatrolFrameWithTheCallWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

#else

BENCHMARK(precinct::bench::NoSdlRenderer);

#endif

BENCHMARK_MAIN();
