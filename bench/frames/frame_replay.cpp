// frame-replay: the recognition of the benchmarks' frames (bench/frames/recognition_frames.h),
// timed tick by tick. Built natively and for Windows, so the same frames can be timed
// natively and under Wine and the two compared: per frame the median wall time of a tick,
// the processor time a tick (the process's, over all runs), the heap allocations a tick
// and the scan kernel chosen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench/frames/allocation_count.h"
#include "bench/frames/recognition_frames.h"
#include "tools/cli/cli_convention.h"
#include "vision/template_scan.h"

namespace {

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct FrameFigures {
    double medianMs;
    double cpuMs;
    double allocationsPerTick;
};

FrameFigures Replay(vardel::bench::Frame frame, int runs) {
    vardel::bench::FrameDesk desk(frame);
    desk.Tick();  // templates loaded, buffers grown
    std::vector<double> wall;
    wall.reserve(static_cast<size_t>(runs));  // before the count starts
    const uint64_t allocationsBefore = vardel::bench::AllocationCount();
    const double cpuBefore = ProcessCpuSeconds();
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        desk.Tick();
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const uint64_t allocated = vardel::bench::AllocationCount() - allocationsBefore;
    std::nth_element(wall.begin(), wall.begin() + runs / 2, wall.end());
    return FrameFigures{wall[static_cast<size_t>(runs / 2)], cpu * 1000.0 / runs, static_cast<double>(allocated) / runs};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"frame-replay: the recognition of the benchmarks' frames, timed tick by tick", "frame-replay"};
    int runs = 500;
    app.add_option("--runs", runs, "Timed ticks of each frame")->check(CLI::Range(1, 1000000));
    vardel::cli::DescribeExitStatus(app, {{0, "measured"}, {vardel::cli::kUsageError, "usage error"}});
    if (const std::optional<int> status = vardel::cli::ParseCommandLine(app, argc, argv)) return *status;

    std::printf("scan kernel %s, %d ticks a frame\n",
                std::string(vardel::ScanKernelName(vardel::BestScanKernel())).c_str(), runs);
    const std::pair<const char*, vardel::bench::Frame> frames[] = {{"lawn", vardel::bench::Frame::Lawn},
                                                                   {"unlocated", vardel::bench::Frame::Unlocated}};
    for (const auto& [name, frame] : frames) {
        const FrameFigures f = Replay(frame, runs);
        std::printf("%-10s median %.3f ms  cpu %.3f ms a tick  allocations %.1f a tick\n", name, f.medianMs, f.cpuMs,
                    f.allocationsPerTick);
    }
    return 0;
}
