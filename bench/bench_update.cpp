// One frame of the general update queue with 100 enrolled services: its time, and the allocations it
// makes (none are allowed).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "framework/update/PersistentRunner.h"
#include "framework/update/UpdatableService.h"
#include "framework/update/UpdateService.h"
#include "platform/log/Log.h"

// Counting allocations needs the global allocation functions replaced; this counter is the one piece of
// global state the measurement cannot do without.
namespace {
std::atomic<long long> g_allocations{0};
}

namespace {
void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace precinct;

class Ticker final : public framework::UpdatableService {
public:
    using UpdatableService::UpdatableService;
    void DoUpdate(float delta) override { _total += delta; }

private:
    float _total = 0.0f;
};

struct Frame {
    platform::NullLog log;
    framework::PersistentRunner runner{log, NoFastThread()};
    framework::GeneralUpdateService general{runner, log};
    std::vector<std::unique_ptr<Ticker>> tickers;

    explicit Frame(int count) {
        for (int i = 0; i < count; ++i) {
            tickers.push_back(std::make_unique<Ticker>(general));
            tickers.back()->Begin();
        }
        general.Update(1.0f / 60.0f);  // the first tick builds the sorted list of queues
    }

    static framework::PersistentRunnerOptions NoFastThread() {
        framework::PersistentRunnerOptions options;
        options.StartFastThread = false;
        return options;
    }
};

// Times one frame as `tick` delivers it, and counts what the frames allocate (any allocation fails the run).
template <typename Tick>
void MeasureFrames(benchmark::State& state, Tick tick) {
    Frame frame(100);
    const long long before = g_allocations.load();
    for (auto _ : state) tick(frame);
    const long long allocations = g_allocations.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations != 0) state.SkipWithError("the update tick allocated");
}

void BM_GeneralUpdate100(benchmark::State& state) {
    MeasureFrames(state, [](Frame& frame) { frame.general.Update(1.0f / 60.0f); });
}
BENCHMARK(BM_GeneralUpdate100);

// The same frame as the frame source delivers it: the runner's events, then the queue.
void BM_RunnerFrame100(benchmark::State& state) {
    MeasureFrames(state, [](Frame& frame) { frame.runner.OnFrame(1.0f / 60.0f); });
}
BENCHMARK(BM_RunnerFrame100);

}  // namespace

BENCHMARK_MAIN();
