// tick-split: where the time of one monitor tick goes on a real desktop. With the game
// showing (practice.exe), it times the capture of the game window alone, then the whole
// classification of a tick (location with its capture, the position tests, the lawn
// detectors, the display's grabs); recognition is the difference. Prints medians in
// microseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "locate/game_area.h"
#include "locate/game_screen.h"
#include "platform/win32/win32_platform.h"
#include "tools/cli/cli_convention.h"
#include "vision/capture.h"

namespace {

using namespace vardel;

constexpr uint32_t kLocateTimeoutMs = 20000;
constexpr int kExitGameNotFound = 3;

double MedianMicroseconds(int runs, const std::function<void()>& work) {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    times.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        LARGE_INTEGER start{}, end{};
        QueryPerformanceCounter(&start);
        work();
        QueryPerformanceCounter(&end);
        times.push_back(static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart));
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<size_t>(runs / 2)];
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"tick-split: the time of one monitor tick on the game showing, split into capture and recognition",
                 "tick-split"};
    int runs = 200;
    app.add_option("--runs", runs, "Timed runs of each part")->check(CLI::Range(1, 100000));
    cli::DescribeExitStatus(app, {{0, "measured"}, {cli::kUsageError, "usage error"}, {kExitGameNotFound, "no game found"}});
    if (const std::optional<int> status = cli::ParseCommandLine(app, argc, argv)) return *status;

    win32::Win32Platform platform;
    GameScreen screen(platform.ports);
    const DWORD start = GetTickCount();
    while (!screen.IsAreaLocated() && GetTickCount() - start < kLocateTimeoutMs) {
        screen.ClassifyScreen();
        Sleep(100);
    }
    if (!screen.IsAreaLocated()) {
        std::fprintf(stderr, "tick-split: game not found\n");
        return kExitGameNotFound;
    }
    const Size window = BitmapSize(windowCapture);
    CxImage capture;
    const double captureUs =
        MedianMicroseconds(runs, [&] { CaptureGameWindow(platform.ports, screen.gameWindow, capture); });
    const double tickUs = MedianMicroseconds(runs, [&] { screen.ClassifyScreen(); });
    std::printf("game window %d x %d, median of %d runs\n", window.width, window.height, runs);
    std::printf("capture      %8.0f us\n", captureUs);
    std::printf("recognition  %8.0f us\n", std::max(0.0, tickUs - captureUs));
    std::printf("whole tick   %8.0f us\n", tickUs);
    return 0;
}
