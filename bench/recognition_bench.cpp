// Recognition speed, the fast way against the literal way (template reloaded, region
// copied and scanned with the scalar scan for every search), side by side, on the frames
// of bench/frames/recognition_frames.h.
#include <benchmark/benchmark.h>

#include "bench/frames/recognition_frames.h"
#include "engine/engine_state.h"
#include "engine/main_type.h"
#include "vision/matching.h"

namespace vardel {
namespace {

void BM_UnlocatedPass(benchmark::State& state) {
    bench::FrameDesk desk(bench::Frame::Unlocated);
    recognitionState.searchMode = state.range(0) ? SearchMode::Literal : SearchMode::Fast;
    for (auto _ : state) benchmark::DoNotOptimize(desk.Tick());
    state.SetLabel(state.range(0) ? "literal" : "fast");
}
BENCHMARK(BM_UnlocatedPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LawnTick(benchmark::State& state) {
    bench::FrameDesk desk(bench::Frame::Lawn);
    recognitionState.searchMode = state.range(0) ? SearchMode::Literal : SearchMode::Fast;
    std::string flags;
    for (auto _ : state) {
        flags = desk.Tick();
        benchmark::DoNotOptimize(flags);
    }
    state.SetLabel(std::string(state.range(0) ? "literal " : "fast ") + flags + (engineState.objectRecords.empty() ? " no record" : " record"));
}
BENCHMARK(BM_LawnTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vardel
