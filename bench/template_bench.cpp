// Template search speed, measured side by side in one run:
// - the streaming read of the region's bytes (the floor any scan pays),
// - FindTemplate through the whole API, and each scan kernel alone (the scalar kernel
//   is the literal scan: every candidate, every pixel, first mismatch abandons),
// - game-like content and adversarial content (background = the template's first pixel),
// - a frame's worth of detector searches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "app/process_state.h"
#include "locate/location_state.h"
#include "platform/sim/sim_platform.h"
#include "vision/capture.h"
#include "vision/matching.h"
#include "vision/template_scan.h"
#include "bench/frames/bench_pictures.h"

namespace vardel {
namespace {

struct Fixture {
    sim::SimPlatform sim;
    WindowHandle game;
    static constexpr Rect kRegion{30, 40, 30 + 639, 40 + 511};  // 640 x 512

    explicit Fixture(bool adversarial) {
        ResetProcessState();
        game = sim.desktop.CreateTopLevel({"Game", "Chrome_WidgetWin_1", Rect{0, 0, 700, 600}});
        sim.templates.Add(1, bench::PatternedPicture(11, 11, 0));
        if (adversarial) {
            const uint8_t* first = sim.templates.Get(1).RowPointer(10);
            CxImage flat;
            flat.Create(700, 600, 24);
            for (uint32_t y = 0; y < 600; ++y) {
                for (uint32_t x = 0; x < 700; ++x) std::copy(first, first + 3, flat.RowPointer(y) + 3 * x);
            }
            locationState.windowCapture = flat;
        } else {
            locationState.windowCapture = bench::GameLikePicture(700, 600, 5);
        }
    }
    ImageView Region() const { return *SubView(*TopDownView(locationState.windowCapture), kRegion); }
    ImageView Template() { return *TopDownView(sim.templates.Get(1)); }
};

// Reads every byte of the region's rows once, 16 bytes at a time.
uint64_t ReadRegion(const ImageView& region) {
    const int32_t bytes = region.width * 3;
#if defined(__x86_64__) || defined(_M_X64)
    __m128i acc = _mm_setzero_si128();
    for (int32_t y = 0; y < region.height; ++y) {
        const uint8_t* row = region.Row(y);
        for (int32_t i = 0; i + 16 <= bytes; i += 16) {
            acc = _mm_or_si128(acc, _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
        }
    }
    return static_cast<uint64_t>(_mm_cvtsi128_si64(acc));
#else
    uint64_t acc = 0;
    for (int32_t y = 0; y < region.height; ++y) {
        for (int32_t i = 0; i + 8 <= bytes; i += 8) {
            uint64_t word;
            std::memcpy(&word, region.Row(y) + i, 8);
            acc |= word;
        }
    }
    return acc;
#endif
}

void BM_StreamingRead(benchmark::State& state) {
    Fixture f(false);
    const ImageView region = f.Region();
    for (auto _ : state) benchmark::DoNotOptimize(ReadRegion(region));
    state.SetBytesProcessed(int64_t(state.iterations()) * region.width * region.height * 3);
}
BENCHMARK(BM_StreamingRead);

void BM_FindTemplate(benchmark::State& state) {
    Fixture f(state.range(0) != 0);
    const ToleranceScope tolerance(25);
    for (auto _ : state) {
        Point at;
        benchmark::DoNotOptimize(FindTemplate(f.sim.ports, f.game, 1, Fixture::kRegion, at));
    }
    state.SetLabel(state.range(0) ? "adversarial" : "game-like");
}
BENCHMARK(BM_FindTemplate)->Arg(0)->Arg(1);

void BM_ScanKernel(benchmark::State& state) {
    const auto kernel = static_cast<ScanKernel>(state.range(0));
    const auto available = AvailableScanKernels();
    if (std::find(available.begin(), available.end(), kernel) == available.end()) {
        state.SkipWithError("kernel not supported by this CPU");
        return;
    }
    Fixture f(state.range(1) != 0);
    const ImageView region = f.Region();
    const ImageView tmpl = f.Template();
    for (auto _ : state) benchmark::DoNotOptimize(ScanTemplate(region, tmpl, 25, kernel));
    state.SetLabel(std::string(ScanKernelName(kernel)) + (state.range(1) ? " adversarial" : " game-like"));
}
BENCHMARK(BM_ScanKernel)->ArgsProduct({{0, 1, 2}, {0, 1}});

// A frame's detector work: 160 searches of absent 11 x 11 templates over 55 x 320 regions.
void BM_FrameWorkload(benchmark::State& state) {
    Fixture f(false);
    const ToleranceScope tolerance(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < 160; ++i) {
            const int32_t left = (i * 37) % (700 - 55);
            const int32_t top = (i * 53) % (600 - 320);
            Point at;
            benchmark::DoNotOptimize(FindTemplate(f.sim.ports, f.game, 1, Rect{left, top, left + 54, top + 319}, at));
        }
    }
}
BENCHMARK(BM_FrameWorkload)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vardel

BENCHMARK_MAIN();
