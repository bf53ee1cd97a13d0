// The whole assistant auto-playing the practice game in virtual time (vardel-sim's
// session): wall time per ten virtual minutes of play (about a dozen games), in steady state, and the ratio of
// virtual to wall time. Goal: at least 300 virtual seconds per wall second on one core.
#include <benchmark/benchmark.h>

#include "tools/sim/sim_session.h"

namespace vardel {
namespace {

void BM_AutoPlayTenVirtualMinutes(benchmark::State& state) {
    simrun::SimSession session(simrun::SimSession::Options{1, false, VARDEL_SOURCE_DIR "/res/bitmaps", 30});
    session.Start();
    session.RunFor(1000);
    session.PressAutoPlay();
    session.RunFor(120'000);  // past the first game: every texture worked out, buffers grown
    constexpr uint32_t kVirtualMs = 600'000;
    for (auto _ : state) session.RunFor(kVirtualMs);
    state.counters["virtual_per_wall"] =
        benchmark::Counter(kVirtualMs / 1000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AutoPlayTenVirtualMinutes)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace vardel
