// vardel.exe's main dialog keeps its GDI and USER object counts flat: with the practice
// game showing, 2,000 monitor ticks run through the dialog's real timer path (WM_TIMER to
// the cycle's timer window, as the system sends it), each followed by the display's and
// the dialog's repaint, with Collapse and Expand and the hint markers blinking on the way.
//   vardel_objects PRACTICE_EXE
#include <windows.h>

#include <array>
#include <cstdio>

#include "app/main_cycle.h"
#include "app/win32/main_dialog_win.h"
#include "check_win.h"
#include "platform/win32/object_gauge_win.h"
#include "practice_process_win.h"
#include "res/win32/vardel_ids.h"

namespace {

using namespace vardel;
using namespace vardel::wine_test;

constexpr int kWarmUpTicks = 40;
constexpr int kMeasuredTicks = 2000;
constexpr UINT_PTR kDriverTimer = 1;
constexpr DWORD kDriverPeriodMs = 500;
constexpr DWORD kLocateWithinMs = 20000;
constexpr size_t kCachedDcs = 4;
// Wine makes GDI objects of its own for a process as its windows' surroundings change (a
// region as a window's visible part changes, a font as text needs another font's glyphs)
// and keeps them: a rise of two was seen now and then, at different moments of the run,
// on one monitor as on two. So the count may rise by this much, less than the eight
// collapses and expansions of the ticks, their rarest step: an object kept by any step
// of the ticks takes it past that.
constexpr DWORD kWineOwnObjects = 3;
constexpr int kCollapseEvery = 250;

struct Gauges {
    DWORD gdi = 0;
    DWORD user = 0;
};

Gauges ReadGauges() { return Gauges{win32::GdiObjectGauge(), win32::UserObjectGauge()}; }

win32::CBaseTemplateDlg* dialog = nullptr;
HWND timerWindow = nullptr;
Gauges before, after;
win32::GdiObjectKinds kindsBefore{}, kindsAfter{};
bool located = false;
DWORD driveStart = 0;

void Tick(int i) {
    SendMessageW(timerWindow, WM_TIMER, timer_ids::kMonitor, 0);
    if (i % kCollapseEvery == kCollapseEvery / 2) {
        SendMessageW(dialog->Handle(), WM_COMMAND, IDC_COLLAPSE, 0);
        SendMessageW(dialog->Handle(), WM_COMMAND, IDC_COLLAPSE, 0);
    }
    RedrawWindow(dialog->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Wine keeps the window DCs it hands out (GetDC, BeginPaint) in a cache that grows to the
// most held at once and never shrinks, each a GDI object of this process: a moment in the
// measured ticks that held one more than the warm-up had would count as an object made.
// So the cache is grown first; a DC taken and never given back still shows once the
// ticks have taken more than these.
void GrowDcCache() {
    std::array<HDC, kCachedDcs> held{};
    for (HDC& dc : held) dc = GetDC(nullptr);
    for (HDC dc : held) {
        if (dc) ReleaseDC(nullptr, dc);
    }
}

// Runs inside the dialog's modal loop: a monitor tick each period until the game is
// located (the practice game may not have painted yet) or kLocateWithinMs have passed,
// then the measured ticks, once.
void CALLBACK Drive(HWND, UINT, UINT_PTR, DWORD) {
    if (!timerWindow) timerWindow = FindWindowExW(HWND_MESSAGE, nullptr, L"VardelTimerSink", nullptr);
    if (timerWindow) {
        Tick(0);
        located = dialog->PanelLine(0) == status_texts::kMonitoring || dialog->PanelLine(0) == status_texts::kThinking;
    }
    if (!located && GetTickCount() - driveStart < kLocateWithinMs) return;
    KillTimer(nullptr, kDriverTimer);
    Check(timerWindow != nullptr, "the cycle's timer window exists");
    if (timerWindow) {
        for (int i = 0; i < kWarmUpTicks; ++i) Tick(i);
        GrowDcCache();
        before = ReadGauges();
        kindsBefore = win32::CountGdiObjectsByKind();
        for (int i = 0; i < kMeasuredTicks; ++i) Tick(i);
        after = ReadGauges();
        kindsAfter = win32::CountGdiObjectsByKind();
    }
    PostMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vardel_objects PRACTICE_EXE\n");
        return 2;
    }
    const PracticeProcess practice(WindowsPath(argv[1]), "--seed 5", L"VardelPractice");
    Check(practice.Frame() != nullptr, "practice.exe shows its window");

    win32::Win32Platform platform;
    win32::CBaseTemplateDlg mainDialog(GetModuleHandleW(nullptr), platform);
    dialog = &mainDialog;
    driveStart = GetTickCount();
    SetTimer(nullptr, kDriverTimer, kDriverPeriodMs, &Drive);
    mainDialog.RunModal(nullptr);

    Check(located, "the dialog monitors the practice game");
    std::printf("   GDI objects %lu -> %lu, USER objects %lu -> %lu over %d ticks\n", static_cast<unsigned long>(before.gdi),
                static_cast<unsigned long>(after.gdi), static_cast<unsigned long>(before.user),
                static_cast<unsigned long>(after.user), kMeasuredTicks);
    for (size_t kind = OBJ_PEN; kind < kindsBefore.size(); ++kind) {
        if (kindsAfter[kind] != kindsBefore[kind])
            std::printf("   GDI objects of kind %zu (OBJ_*): %u -> %u\n", kind, kindsBefore[kind], kindsAfter[kind]);
    }
    Check(before.gdi > 0 && after.gdi <= before.gdi + kWineOwnObjects,
          "2,000 monitor ticks leave the GDI object count flat, but for Wine's own few");
    Check(before.user > 0 && after.user <= before.user, "2,000 monitor ticks leave the USER object count flat");
    return Finish("vardel_objects");
}
