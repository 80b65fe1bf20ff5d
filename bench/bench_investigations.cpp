// Investigations: the offered actions of every shipped case, as the case list and windows ask for
// them each frame (target < 20 us for all cases), and a round trip of the chunk "INVESTIGATION" with
// 200 cases, each with steps and variables (target < 1 ms). Resources come from PRECINCT_BINARY_DIR
// (default build/release).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "BenchGame.h"
#include "framework/abtests/ABTestConfigs.h"
#include "framework/config/ConfigEntities.h"
#include "framework/config/ConfigManager.h"
#include "framework/localization/ResourceReader.h"
#include "framework/update/GTime.h"
#include "framework/update/TimerService.h"
#include "framework/update/UpdateService.h"
#include "model/config/Resolvers.h"
#include "model/config/StationConfigs.h"
#include "model/install/ModelEntities.h"
#include "model/investigations/InvestigationFeature.h"
#include "model/station/PoliceStation.h"
#include "platform/log/Log.h"

namespace {

using namespace precinct;

using bench::ResourcesDir;

// Times queries on the shipped investigations and the saving and loading of a synthetic store of
// 200 cases. Two fixtures each wire up a small model without the rest of the game: configuration,
// clock, timers, station and cases. In both, the entity types are registered before the
// configuration is loaded, and only then are rooms or cases created from it. The benchmarks build
// their fixture before the timed loop, so the setup is not part of the result.
struct ShippedModel {
    ShippedModel() {
        framework::RegisterConfigEntities(registry);
        framework::RegisterABTestEntities(registry);
        model::RegisterPoliceModelEntities(registry);
        framework::FileResourceReader resources(ResourcesDir());
        config.Load(resources.ReadBytes("BinConfigs/config"), "BinConfigs/config");
        // The rooms come from the loaded configuration, so this must follow Load.
        for (const auto* room : config.Get<model::RoomConfig>()) station.CreateRoom(room->Id);
    }
    // The declaration order is the construction order: each member takes references to earlier
    // ones, and destruction runs in reverse. Moving a member above something it refers to would
    // hand it an object that is not yet constructed.
    platform::NullLog log;
    framework::EntityRegistry registry;
    framework::ConfigManager config{registry, log};
    platform::FakeUtcClock clock;
    framework::SimulationUpdateService update{log};
    framework::GTime gTime{update, clock};
    framework::TimerService timers{update, gTime};
    model::PoliceStation station{config, log};
    model::FeatureConfigResolver features{config};
    model::InvestigationsModel cases{config, timers, station, log};
    model::InvestigationFeature feature{config, features, cases, station, timers};
};

void BM_AvailableActionsOfEveryCase(benchmark::State& state) {
    ShippedModel shipped;
    const auto configs = shipped.config.Get<model::InvestigationConfig>();
    // Touches the state of each case before timing and gives it a variable, so the loop does not
    // measure first-time setup of these states.
    for (const auto* config : configs) shipped.feature.GetState(config->Id)->Variables["seen"] = "";
    for (auto _ : state) {
        // The sum gives the calls a result that is used, so the compiler cannot drop them.
        std::size_t offered = 0;
        for (const auto* config : configs) offered += shipped.feature.GetAvailableActions(config->Id).size();
        benchmark::DoNotOptimize(offered);
    }
    // One iteration covers all cases; divide the time by this counter for the cost of one.
    state.counters["cases"] = static_cast<double>(configs.size());
}
BENCHMARK(BM_AvailableActionsOfEveryCase)->Unit(benchmark::kMicrosecond);

// 200 taken cases with two steps and three variables each, in a store whose configuration has them.
struct TwoHundredCases {
    TwoHundredCases() {
        framework::RegisterConfigEntities(registry);
        model::RegisterPoliceModelEntities(registry);
        // Three actions for all, so that the load's reconciliation finds every case.
        std::string bundle = "[";
        // The raw strings need the x delimiter because "set(v)" contains a parenthesis followed by
        // a quote, which would end a plain raw string. Only the first action goes without a
        // leading comma.
        for (int i = 0; i < 3; ++i)
            bundle += std::string(i ? "," : "") +
                      R"x({"$type":"Police.Model.Configs.InvestigationActionConfig","Id":"a)x" + std::to_string(i) +
                      R"x(","ActionTimer":60,"Results":["set(v)"]})x";
        // Every case can start with a comma since the actions precede it; i = 7 gives the Id
        // "case7" and the Order 7.
        for (int i = 0; i < 200; ++i)
            bundle += R"(,{"$type":"Police.Model.Configs.InvestigationConfig","Id":"case)" + std::to_string(i) +
                      R"(","Order":)" + std::to_string(i) + R"(,"Actions":["a0","a1","a2"]})";
        bundle += "]";
        config.Load(bundle, "bench");
        for (int i = 0; i < 200; ++i) {
            // The Id and the step names must match the bundle above. The first two of the three
            // configured actions become steps, while "a2" has none.
            model::InvestigationState s;
            s.Id = "case" + std::to_string(i);
            s.Steps = {{"a0", "0f8fad5b-d9cb-469f-a165-70867728950e", 60},
                       {"a1", "7c9e6679-7425-40de-944b-e07fc1f90ae7", 60}};
            s.Variables = {{"started", ""}, {"lead", "witness"}, {"evidence", "footage"}};
            s.isTaken = true;
            s.needView = "room_briefing";
            cases.Add(std::move(s));
        }
    }
    // As in the other fixture, members must stay below those they refer to.
    platform::NullLog log;
    framework::EntityRegistry registry;
    framework::ConfigManager config{registry, log};
    platform::FakeUtcClock clock;
    framework::SimulationUpdateService update{log};
    framework::GTime gTime{update, clock};
    framework::TimerService timers{update, gTime};
    model::PoliceStation station{config, log};
    model::InvestigationsModel cases{config, timers, station, log};
};

void BM_ChunkOf200CasesSavedAndLoaded(benchmark::State& state) {
    TwoHundredCases world;
    // Saved once outside the loop just to report the size of the chunk.
    const auto text = world.cases.GetData();
    for (auto _ : state) {
        auto saved = world.cases.GetData();
        // Loads exactly what was just saved, so each pass starts from the store's own output and
        // the input needs no rebuilding.
        world.cases.SetData(saved);
        benchmark::DoNotOptimize(saved);
    }
    state.counters["bytes"] = static_cast<double>(text->size());
}
BENCHMARK(BM_ChunkOf200CasesSavedAndLoaded)->Unit(benchmark::kMicrosecond);

// Saving alone; the difference from the round trip above estimates the cost of loading.
void BM_ChunkOf200CasesSaved(benchmark::State& state) {
    TwoHundredCases world;
    for (auto _ : state) benchmark::DoNotOptimize(world.cases.GetData());
}
BENCHMARK(BM_ChunkOf200CasesSaved)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
