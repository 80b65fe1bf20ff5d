// The simulation core's costs: a tick of a patrol-day-sized world (with its allocations per
// tick), the copy of a whole state against memcpy of the same bytes, and pool lookups and
// enumeration against a minimal sparse set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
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
    state.counters["block_bytes"] = static_cast<double>(source.UsedStorageBytes());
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

// The pool under test, filled with one position per sampled id.
class PoolSubject {
public:
    explicit PoolSubject(const IdSample& ids) {
        for (const std::uint32_t id : ids.Sorted) _pool.Add(id).x = static_cast<float>(id);
    }
    PositionComponent& Get(std::uint32_t id) { return _pool.GetByKey(id); }
    template <class Visit>
    void ForEach(Visit&& visit) {
        for (const auto entry : _pool.ToEnumerableByRef(0, std::numeric_limits<EntityId>::max())) visit(entry.Value);
    }

private:
    Pool<EntityId, PositionComponent> _pool;
};

// The baseline, filled alike: a sparse array from id to dense position, dense ids and dense values.
class SparseSetSubject {
public:
    explicit SparseSetSubject(const IdSample& ids) : _sparse(ids.Sorted.size() * 4, Absent) {
        for (const std::uint32_t id : ids.Sorted) {
            _sparse[id] = static_cast<std::uint32_t>(_dense.size());
            _ids.push_back(id);
            _dense.push_back(PositionComponent{.x = static_cast<float>(id)});
        }
    }
    PositionComponent& Get(std::uint32_t id) {
        const std::uint32_t at = id < _sparse.size() ? _sparse[id] : Absent;
        if (at >= _dense.size() || _ids[at] != id) throw std::out_of_range("absent");
        return _dense[at];
    }
    template <class Visit>
    void ForEach(Visit&& visit) {
        for (PositionComponent& position : _dense) visit(position);
    }

private:
    static constexpr std::uint32_t Absent = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> _sparse;
    std::vector<std::uint32_t> _ids;
    std::vector<PositionComponent> _dense;
};

// Every sampled id looked up once, in shuffled order, and its value changed.
template <class Subject>
void BM_Get(benchmark::State& state) {
    const IdSample ids = SampleIds(static_cast<std::size_t>(state.range(0)));
    Subject subject(ids);
    for (auto _ : state) {
        for (const std::uint32_t id : ids.Shuffled) subject.Get(id).y += 1.0f;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(BM_Get, PoolSubject)->Arg(128)->Arg(1024)->Apply(Repeated);
BENCHMARK_TEMPLATE(BM_Get, SparseSetSubject)->Arg(128)->Arg(1024)->Apply(Repeated);

// Every value visited once and changed in place.
template <class Subject>
void BM_Enumerate(benchmark::State& state) {
    const IdSample ids = SampleIds(static_cast<std::size_t>(state.range(0)));
    Subject subject(ids);
    for (auto _ : state) {
        subject.ForEach([](PositionComponent& position) { position.y += 1.0f; });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(BM_Enumerate, PoolSubject)->Arg(128)->Arg(1024)->Apply(Repeated);
BENCHMARK_TEMPLATE(BM_Enumerate, SparseSetSubject)->Arg(128)->Arg(1024)->Apply(Repeated);

}  // namespace
}  // namespace precinct::ecs

BENCHMARK_MAIN();
