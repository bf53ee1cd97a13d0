// tick-split: where the time of one monitor tick goes on a real desktop, with the game
// showing (practice.exe). Every run is one tick, timed in its parts: the classification
// with its location pass, whose screen read (the capture port's BitBlt into its kept
// section and the copy into the window capture) is timed inside the same tick by a
// timing wrapper around the port, so recognition is that tick's time less its read.
// Beside each tick, in the same run, the bare copy of the same rectangle: a BitBlt into
// a new compatible bitmap (as a plain screen grab does it) and into a kept 24-bit DIB
// section. Prints medians in microseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "locate/game_area.h"
#include "locate/game_screen.h"
#include "platform/win32/gdi_handles_win.h"
#include "platform/win32/win32_platform.h"
#include "tools/cli/cli_convention.h"
#include "vision/capture.h"

namespace {

using namespace vardel;

constexpr uint32_t kLocateTimeoutMs = 20000;
constexpr int kExitGameNotFound = 3;

double NowUs() {
    static const double frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1e6 / frequency;
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The capture port, with the time of its last read.
class TimedCapture final : public ScreenCapture {
public:
    explicit TimedCapture(ScreenCapture& inner) : inner_(inner) {}
    bool Capture(const Rect& r, CxImage& out) override {
        const double start = NowUs();
        const bool ok = inner_.Capture(r, out);
        lastUs = NowUs() - start;
        return ok;
    }
    double lastUs = 0;

private:
    ScreenCapture& inner_;
};

// A bare copy of the rectangle into a new bitmap compatible with the screen.
void BareCopyToNewBitmap(const Rect& r) {
    win32::WindowDc screen(GetDesktopWindow());
    win32::MemoryDc memory(screen.get());
    win32::GdiBitmap bitmap{CreateCompatibleBitmap(screen.get(), r.InclusiveWidth(), r.InclusiveHeight())};
    win32::SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, r.InclusiveWidth(), r.InclusiveHeight(), screen.get(), r.left, r.top, SRCCOPY);
    GdiFlush();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"tick-split: the time of one monitor tick on the game showing, split into its parts", "tick-split"};
    int runs = 200;
    app.add_option("--runs", runs, "Timed ticks")->check(CLI::Range(1, 100000));
    cli::DescribeExitStatus(app, {{0, "measured"}, {cli::kUsageError, "usage error"}, {kExitGameNotFound, "no game found"}});
    if (const std::optional<int> status = cli::ParseCommandLine(app, argc, argv)) return *status;

    win32::Win32Platform platform;
    TimedCapture timed(platform.screen);
    const Platform ports{platform.windows, timed,         platform.input,     platform.clock,
                         platform.timers,  platform.settings, platform.templates, platform.random};
    GameScreen screen(ports);
    const DWORD start = GetTickCount();
    while (!screen.IsAreaLocated() && GetTickCount() - start < kLocateTimeoutMs) {
        screen.ClassifyScreen();
        Sleep(100);
    }
    const std::optional<Rect> outer = platform.windows.OuterRect(screen.gameWindow);
    if (!screen.IsAreaLocated() || !outer) {
        std::fprintf(stderr, "tick-split: game not found\n");
        return kExitGameNotFound;
    }

    // A 24-bit section of the window's size, kept and selected, as the capture port keeps its own.
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), outer->InclusiveWidth(), outer->InclusiveHeight(), 1, 24,
                                      BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    win32::MemoryDc sectionDc(nullptr);
    win32::GdiBitmap section{CreateDIBSection(sectionDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0)};
    win32::SelectedObject selected(sectionDc.get(), section.get());
    win32::WindowDc screenDc(GetDesktopWindow());
    CxImage copy = locationState.windowCapture;

    std::vector<double> tick, read, recognition, bareNew, bareKept, copyOnly;
    for (int i = 0; i < runs; ++i) {
        {
            const GameScreen::TickFrame frame(screen);
            const double t0 = NowUs();
            screen.ClassifyScreen();
            const double whole = NowUs() - t0;
            tick.push_back(whole);
            read.push_back(timed.lastUs);
            recognition.push_back(whole - timed.lastUs);
        }
        double t = NowUs();
        BareCopyToNewBitmap(*outer);
        bareNew.push_back(NowUs() - t);
        t = NowUs();
        BitBlt(sectionDc.get(), 0, 0, outer->InclusiveWidth(), outer->InclusiveHeight(), screenDc.get(), outer->left,
               outer->top, SRCCOPY);
        GdiFlush();
        bareKept.push_back(NowUs() - t);
        t = NowUs();
        std::memcpy(copy.PixelData(), locationState.windowCapture.PixelData(), copy.Header().sizeImage);
        copyOnly.push_back(NowUs() - t);
    }
    std::printf("game window %d x %d, median of %d ticks\n", outer->InclusiveWidth(), outer->InclusiveHeight(), runs);
    std::printf("bare copy into a new bitmap     %8.0f us\n", Median(bareNew));
    std::printf("bare copy into a kept section   %8.0f us\n", Median(bareKept));
    std::printf("capture                         %8.0f us\n", Median(read));
    std::printf("  of which the copy to the image %7.0f us\n", Median(copyOnly));
    std::printf("recognition                     %8.0f us\n", Median(recognition));
    std::printf("whole tick                      %8.0f us\n", Median(tick));
    return 0;
}
