// tick-split-x11: where the time of one monitor tick goes on an X11 desktop, and what the
// capture costs against the bare shared-memory read under it. With the game showing (the
// web page in a browser), it locates the game, then times, on the game window's outer
// rectangle: a bare XShmGetImage into a segment made once; the adapter's capture into an
// image kept between captures (the kept segment, the conversion to 24 bits); the tick's
// own capture of the window (CaptureGameWindow); and the whole classification of a tick.
// Prints medians in microseconds and the capture's ratio to the bare read.
// Before Xlib, whose Success macro would rewrite CLI11's enumerator of that name.
#include "tools/cli/cli_convention.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "locate/game_area.h"
#include "locate/game_screen.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_platform.h"
#include "vision/capture.h"

namespace {

using namespace vardel;

constexpr auto kLocateTimeout = std::chrono::seconds(20);
constexpr int kExitGameNotFound = 3;
constexpr int kExitNoSharedMemory = 4;

double MedianMicroseconds(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    times.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<size_t>(runs / 2)];
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"tick-split-x11: one monitor tick on the game showing, its capture against a bare shared-memory read",
                 "tick-split-x11"};
    int runs = 200;
    app.add_option("--runs", runs, "Timed runs of each part")->check(CLI::Range(1, 100000));
    cli::DescribeExitStatus(app, {{0, "measured"},
                                  {1, "no X display"},
                                  {cli::kUsageError, "usage error"},
                                  {kExitGameNotFound, "no game found"},
                                  {kExitNoSharedMemory, "the X server has no shared memory"}});
    if (const std::optional<int> status = cli::ParseCommandLine(app, argc, argv)) return *status;

    const x11::DisplayConnection display = x11::OpenDisplay();
    if (!display) {
        std::fprintf(stderr, "tick-split-x11: cannot open the X display\n");
        return 1;
    }
    x11::X11Platform platform(display.get());
    const Platform ports = platform.Ports();
    GameScreen screen(ports);
    const auto start = std::chrono::steady_clock::now();
    while (!screen.IsAreaLocated() && std::chrono::steady_clock::now() - start < kLocateTimeout) {
        screen.ClassifyScreen();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!screen.IsAreaLocated()) {
        std::fprintf(stderr, "tick-split-x11: game not found\n");
        return kExitGameNotFound;
    }
    const Rect outer = platform.windows.OuterRect(screen.gameWindow).value_or(Rect{});
    const int screenNumber = DefaultScreen(display.get());
    const Rect area{std::max(outer.left, 0), std::max(outer.top, 0),
                    std::min(outer.right + 1, DisplayWidth(display.get(), screenNumber)),
                    std::min(outer.bottom + 1, DisplayHeight(display.get(), screenNumber))};
    const x11::ShmImage bare(display.get(), area.Width(), area.Height());
    if (!bare) {
        std::fprintf(stderr, "tick-split-x11: the X server has no shared memory\n");
        return kExitNoSharedMemory;
    }
    const Window root = DefaultRootWindow(display.get());
    const double bareUs = MedianMicroseconds(
        runs, [&] { XShmGetImage(display.get(), root, bare.get(), area.left, area.top, AllPlanes); });
    CxImage kept;
    const Rect inclusive{outer.left, outer.top, outer.right, outer.bottom};
    const double keptUs = MedianMicroseconds(runs, [&] { platform.screen.Capture(inclusive, kept); });
    CxImage capture;
    const double tickCaptureUs =
        MedianMicroseconds(runs, [&] { CaptureGameWindow(ports, screen.gameWindow, capture); });
    const double tickUs = MedianMicroseconds(runs, [&] { screen.ClassifyScreen(); });
    std::printf("game window %d x %d, median of %d runs, the adapter %s shared memory\n", inclusive.InclusiveWidth(),
                inclusive.InclusiveHeight(), runs, platform.screen.UsesSharedMemory() ? "with" : "without");
    std::printf("bare-shm      %8.0f us\n", bareUs);
    std::printf("kept-capture  %8.0f us\n", keptUs);
    std::printf("tick-capture  %8.0f us\n", tickCaptureUs);
    std::printf("recognition   %8.0f us\n", std::max(0.0, tickUs - tickCaptureUs));
    std::printf("whole-tick    %8.0f us\n", tickUs);
    std::printf("ratio         %8.2f x\n", keptUs / bareUs);
    return 0;
}
