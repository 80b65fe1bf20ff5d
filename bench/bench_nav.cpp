// The city's navigation: a path query across the shipped map (the station to the mission point with the
// longest path), with its allocations, and building the mesh from the map's roads. Resources come from
// PRECINCT_BINARY_DIR (default ./build/release).
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourAlloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "../tests/ecs/support/CountingAllocator.h"
#include "patrol/city/CityChecks.h"
#include "patrol/city/CityMapReader.h"
#include "patrol/city/RoadGeometry.h"

namespace {

using namespace precinct;
using ecs::testing::AllocationCounter;
using ecs::testing::AllocationScope;

// Detour allocates with its own functions, not operator new: count those too.
void* CountedDetourAlloc(size_t size, dtAllocHint) {
    // Counts only while counting is switched on, so allocations during setup are left out. Relaxed
    // order is enough, as the counter guards no other data.
    if (AllocationCounter::Counting.load(std::memory_order_relaxed))
        AllocationCounter::Allocations.fetch_add(1, std::memory_order_relaxed);
    // Must stay paired with the std::free registered below, since Detour releases these blocks
    // through it.
    return std::malloc(size);
}
// The comma expression registers the allocator while statics are initialized, before main runs, so
// the mesh's blocks are allocated and freed by the same pair. The value itself is always true.
const bool DetourCounted = (dtAllocSetCustom(CountedDetourAlloc, std::free), true);

// The default path is relative, so without the variable the program must be started from the
// directory that holds build/release.
std::string CityText() {
    const char* dir = std::getenv("PRECINCT_BINARY_DIR");
    const auto file = std::filesystem::path(dir ? dir : "build/release") / "resources" / "Scenes" / "city.json";
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds the distances between neighbouring corners: (0,0,0), (3,0,4), (3,0,10) give 5 + 6 = 11. No
// corner or a single one gives 0.
float Length(const platform::nav::NavPath& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.Corners.size(); ++i) {
        const platform::Vec3 d = path.Corners[i] - path.Corners[i - 1];
        length += std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
    }
    return length;
}

// Needs at least one run, since it dereferences the minimum; the repetitions set below supply
// nine.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }
void Repeated(benchmark::internal::Benchmark* benchmark) {
    benchmark->Repetitions(9)->ReportAggregatesOnly(true)->ComputeStatistics("min", Fastest);
}

void BM_PathAcrossTheCity(benchmark::State& state) {
    const patrol::City city = patrol::LoadCity(CityText());
    const auto& mesh = *city.NavMesh;
    // The start is snapped to the mesh. The result is dereferenced unchecked, so the spawn point
    // must have mesh within the search distance, as must each mission point below.
    const platform::Vec3 from = *mesh.NearestPoint(city.Map.Station.SpawnPoint, patrol::PointSearchDistance);
    platform::nav::NavPath path;
    platform::Vec3 to{};
    // Starts below zero so that the first mission point is taken even if its path has length 0.
    float longest = -1;
    for (const auto& point : city.Map.MissionPoints) {
        const platform::Vec3 at = *mesh.NearestPoint(point.Position, patrol::PointSearchDistance);
        // All queries share one path object, which after the loop holds the last point's path, not
        // the longest.
        mesh.FindPath(from, at, path);
        if (Length(path) > longest) longest = Length(path), to = at;
    }
    mesh.FindPath(from, to, path);  // the caller's corner storage is as long as this path needs
    std::size_t allocations = 0;
    {
        // The scope surrounds just the timed loop, and the count is read before it ends.
        const AllocationScope scope;
        for (auto _ : state) {
            mesh.FindPath(from, to, path);
            benchmark::DoNotOptimize(path.Corners.data());
        }
        allocations = scope.Count();
    }
    // One check after the loop is enough, because every iteration asks the same query.
    if (path.Status != platform::nav::PathStatus::Complete) state.SkipWithError("the path is not complete");
    // The lower bound of 1 avoids a division by zero when no iteration ran.
    state.counters["allocs_per_query"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["corners"] = static_cast<double>(path.Corners.size());
    state.counters["length"] = Length(path);
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_PathAcrossTheCity)->Apply(Repeated)->Unit(benchmark::kMicrosecond);

void BM_BuildCityMesh(benchmark::State& state) {
    const patrol::CityMap map = patrol::ReadCityMap(CityText());
    for (auto _ : state) {
        // The road geometry is made anew in each pass, so its cost is part of the result, as is
        // the destruction of the mesh at the end of the pass.
        auto mesh = platform::nav::RecastNavMesh::Build(patrol::RoadGeometry(map));
        benchmark::DoNotOptimize(mesh.get());
    }
}
BENCHMARK(BM_BuildCityMesh)->Apply(Repeated)->Unit(benchmark::kMillisecond);

// Reading, building and every load check, as the city scene does it.
void BM_LoadCity(benchmark::State& state) {
    // The file is read once beforehand, so the loop measures work on text in memory and no disk
    // access for it.
    const std::string text = CityText();
    for (auto _ : state) benchmark::DoNotOptimize(patrol::LoadCity(text));
}
BENCHMARK(BM_LoadCity)->Apply(Repeated)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
