// The simulation core's costs: a tick of a patrol-day-sized world (with its allocations per
// tick), the copy of a whole state against memcpy of the same bytes, and pool lookups and
// enumeration against a minimal sparse set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "../tests/ecs/support/CountingAllocator.h"
#include "../tests/ecs/support/PatrolDayWorkload.h"
#include "platform/random/Random.h"

namespace precinct::ecs {
namespace {

// Other work on the machine only ever slows a run down, so the fastest of several repetitions
// is reported next to the median.
double Fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

void Repeated(benchmark::internal::Benchmark* benchmark) {
    benchmark->Repetitions(9)->ReportAggregatesOnly(true)->ComputeStatistics("min", Fastest);
}

std::unique_ptr<World> WarmWorld() {
    auto world = workload::MakePatrolDayWorld(nullptr);
    for (int tick = 0; tick < workload::WarmUpTicks; ++tick) world->Simulate(workload::TickDelta);
    return world;
}

void BM_PatrolDayTick(benchmark::State& state) {
    const auto world = WarmWorld();
    std::size_t allocations = 0;
    {
        const testing::AllocationScope scope;
        for (auto _ : state) world->Simulate(workload::TickDelta);
        allocations = scope.Count();
    }
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) /
                                        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["entries"] = static_cast<double>(workload::SizeOf(AsGameState(world->LastSimulated())).Entries);
}
BENCHMARK(BM_PatrolDayTick)->Apply(Repeated);

void BM_GameStateCopy(benchmark::State& state) {
    const auto world = WarmWorld();
    const GameState& source = AsGameState(world->LastSimulated());
    GameState target;
    source.CopyTo(target);
    for (auto _ : state) {
        source.CopyTo(target);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(workload::SizeOf(source).Bytes));
    state.counters["bytes"] = static_cast<double>(workload::SizeOf(source).Bytes);
}
BENCHMARK(BM_GameStateCopy)->Apply(Repeated);

void BM_MemcpyOfStateBytes(benchmark::State& state) {
    const auto world = WarmWorld();
    const std::size_t bytes = workload::SizeOf(AsGameState(world->LastSimulated())).Bytes;
    std::vector<char> source(bytes, 1);
    std::vector<char> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MemcpyOfStateBytes)->Apply(Repeated);

// The baseline: a sparse array from id to dense position, dense ids and dense values.
template <class T>
class SparseSet {
public:
    explicit SparseSet(std::size_t maxId) : _sparse(maxId + 1, Absent) {}
    void Add(std::uint32_t id, const T& value) {
        _sparse[id] = static_cast<std::uint32_t>(_dense.size());
        _ids.push_back(id);
        _dense.push_back(value);
    }
    T& Get(std::uint32_t id) {
        const std::uint32_t at = id < _sparse.size() ? _sparse[id] : Absent;
        if (at >= _dense.size() || _ids[at] != id) throw std::out_of_range("absent");
        return _dense[at];
    }
    std::vector<T>& Dense() { return _dense; }

private:
    static constexpr std::uint32_t Absent = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> _sparse;
    std::vector<std::uint32_t> _ids;
    std::vector<T> _dense;
};

// `count` distinct ids from [0, 4 × count) in ascending order, and the same ids shuffled.
struct IdSample {
    std::vector<std::uint32_t> Sorted;
    std::vector<std::uint32_t> Shuffled;
};

IdSample SampleIds(std::size_t count) {
    platform::SeededRandom random(42);
    std::vector<std::uint32_t> all(count * 4);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint32_t>(i);
    for (std::size_t i = all.size() - 1; i > 0; --i)
        std::swap(all[i], all[static_cast<std::size_t>(random.Range(0, static_cast<int>(i + 1)))]);
    IdSample sample;
    sample.Shuffled.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
    sample.Sorted = sample.Shuffled;
    std::sort(sample.Sorted.begin(), sample.Sorted.end());
    return sample;
}

using PositionPool = Pool<EntityId, PositionComponent>;

void FillPool(PositionPool& pool, const IdSample& ids) {
    for (const std::uint32_t id : ids.Sorted) pool.Add(id).x = static_cast<float>(id);
}

SparseSet<PositionComponent> MakeSparseSet(const IdSample& ids) {
    SparseSet<PositionComponent> set(ids.Sorted.size() * 4);
    for (const std::uint32_t id : ids.Sorted) set.Add(id, PositionComponent{.x = static_cast<float>(id)});
    return set;
}

void BM_PoolGet(benchmark::State& state) {
    const IdSample ids = SampleIds(static_cast<std::size_t>(state.range(0)));
    PositionPool pool;
    FillPool(pool, ids);
    for (auto _ : state) {
        for (const std::uint32_t id : ids.Shuffled) pool.GetByKey(id).y += 1.0f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoolGet)->Arg(128)->Arg(1024)->Apply(Repeated);

void BM_SparseSetGet(benchmark::State& state) {
    const IdSample ids = SampleIds(static_cast<std::size_t>(state.range(0)));
    SparseSet<PositionComponent> set = MakeSparseSet(ids);
    for (auto _ : state) {
        for (const std::uint32_t id : ids.Shuffled) set.Get(id).y += 1.0f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SparseSetGet)->Arg(128)->Arg(1024)->Apply(Repeated);

void BM_PoolEnumerate(benchmark::State& state) {
    const IdSample ids = SampleIds(static_cast<std::size_t>(state.range(0)));
    PositionPool pool;
    FillPool(pool, ids);
    for (auto _ : state) {
        for (const auto entry : pool.ToEnumerableByRef(0, std::numeric_limits<EntityId>::max())) entry.Value.y += 1.0f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoolEnumerate)->Arg(128)->Arg(1024)->Apply(Repeated);

void BM_SparseSetEnumerate(benchmark::State& state) {
    const IdSample ids = SampleIds(static_cast<std::size_t>(state.range(0)));
    SparseSet<PositionComponent> set = MakeSparseSet(ids);
    for (auto _ : state) {
        for (PositionComponent& position : set.Dense()) position.y += 1.0f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SparseSetEnumerate)->Arg(128)->Arg(1024)->Apply(Repeated);

}  // namespace
}  // namespace precinct::ecs

BENCHMARK_MAIN();
