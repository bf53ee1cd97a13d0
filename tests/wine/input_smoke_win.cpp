// Windows test of move execution through the real input adapter: a window shows an
// anchor's picture where the moves are planned and records the clicks it receives while
// GameScreen plays a region click, a one-click and a two-click move into it; each click
// must land on its intended box (one pixel of slack, as Wine rounds absolute positions its
// own way) and the cursor must end where the user left it. With the anchor gone from the
// screen, no press is made. A pumping wait must leave a quit request queued. Exit status 0
// when every check passed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cycle_state.h"
#include "engine/hand_over.h"
#include "input/mouse_input.h"
#include "locate/game_screen.h"
#include "check_win.h"
#include "platform/win32/handles_win.h"
#include "platform/win32/win32_platform.h"
#include "settings/settings.h"
#include "../support/test_images.h"

namespace {

using namespace vardel;
using wine_test::Check;

// The anchor's picture, centred on the window point kAnchor; each press looks for it there
// on the screen before it is made.
constexpr int kAnchorTemplate = 305;
constexpr Point kAnchor{200, 300};
const CxImage anchorPicture = test::PatternedTemplate(11, 11, 1);

class AnchorTemplates final : public TemplateSource {
protected:
    CxImage LoadUncached(int resourceId) const override { return resourceId == kAnchorTemplate ? anchorPicture : CxImage{}; }
};

// What the window shows: a plain page with the anchor, or without it.
CxImage page;
void ShowPage(HWND window, bool withAnchor) {
    page = test::SolidImage(848, 600, MakeColour(40, 120, 60));
    if (withAnchor) test::Blit(page, anchorPicture, kAnchor.x - 5, kAnchor.y - 5);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

std::vector<POINT> receivedClicks;
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        receivedClicks.push_back(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        if (dc && page.Width() > 0) {
            SetDIBitsToDevice(dc, 0, 0, page.Width(), page.Height(), 0, 0, 0, page.Height(), page.PixelData(),
                              reinterpret_cast<const BITMAPINFO*>(page.Block()), DIB_RGB_COLORS);
        }
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(window, message, wParam, lParam);
}

void PumpFor(win32::Win32Platform& platform, DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        platform.clock.PumpMessages();
        Sleep(5);
    }
}

// Within one pixel of the half-open box [left, right) x [top, bottom).
bool NearBox(POINT p, const Rect& box) {
    return p.x >= box.left - 1 && p.x <= box.right && p.y >= box.top - 1 && p.y <= box.bottom;
}

void ExpectClicks(const char* what, const std::vector<Rect>& boxes) {
    bool ok = receivedClicks.size() == boxes.size();
    for (size_t i = 0; ok && i < boxes.size(); ++i) ok = NearBox(receivedClicks[i], boxes[i]);
    for (const POINT& p : receivedClicks) std::printf("   click at (%ld, %ld)\n", static_cast<long>(p.x), static_cast<long>(p.y));
    Check(ok, what);
    receivedClicks.clear();
}

}  // namespace

int main() {
    win32::Win32Platform platform;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VardelInputSmoke";
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(0, L"VardelInputSmoke", L"Vardel input smoke", WS_POPUP | WS_VISIBLE, 150, 120,
                                        848, 600, nullptr, nullptr, windowClass.hInstance, nullptr);
    Check(window != nullptr, "target window");
    if (!window) return 1;
    ShowPage(window, true);
    SetForegroundWindow(window);
    PumpFor(platform, 800);

    const POINT userCursor{20, 20};
    SetCursorPos(userCursor.x, userCursor.y);

    AnchorTemplates templates;
    const Platform ports{platform.windows, platform.screen, platform.input,    platform.clock,
                         platform.timers,  platform.settings, templates, platform.random};
    GameScreen screen(ports);
    std::vector<const char*> pageChanges;
    screen.onPageChanged = [&](GameScreen::PageChange change) { pageChanges.push_back(PageChangeName(change)); };
    screen.gameWindow = win32::FromHwnd(window);
    screen.anchorX = kAnchor.x;
    screen.anchorY = kAnchor.y;
    locationState.anchorTemplate = kAnchorTemplate;
    screen.regions[3] = Rect{207, 285, 348, 297};
    cycleState.autoPlay = true;
    userSettings.playSpeed = 1;
    Check(screen.IsGameForeground(), "the target window is in front");

    screen.PerformActions({3}, {cycleState.autoPlay, cycleState.playHintMode});
    PumpFor(platform, 300);
    ExpectClicks("region click inside region 3", {screen.regions[3]});

    handOver.decidedMove.Store(Point{400, 250});
    handOver.decidedSource.Store(kAbsentPoint);
    screen.PerformActions({kPlayDecidedMove}, {cycleState.autoPlay, cycleState.playHintMode});
    PumpFor(platform, 300);
    ExpectClicks("one-click move on its 6 x 6 box", {Rect{397, 247, 403, 253}});

    handOver.decidedSource.Store(Point{300, 200});
    handOver.decidedMove.Store(Point{500, 350});
    screen.PerformActions({kPlayDecidedMove}, {cycleState.autoPlay, cycleState.playHintMode});
    PumpFor(platform, 300);
    ExpectClicks("two-click move: source, then target", {Rect{297, 197, 303, 200}, Rect{497, 347, 503, 350}});
    for (const char* change : pageChanges) std::printf("   page changed: %s\n", change);
    Check(pageChanges.empty(), "no press found its page changed");

    // The page no longer shows the anchor where the move was planned: nothing is pressed.
    ShowPage(window, false);
    PumpFor(platform, 300);
    handOver.decidedMove.Store(Point{400, 250});
    handOver.decidedSource.Store(kAbsentPoint);
    screen.PerformActions({kPlayDecidedMove}, {cycleState.autoPlay, cycleState.playHintMode});
    PumpFor(platform, 300);
    ExpectClicks("no press on a page without the planned anchor", {});
    Check(pageChanges.size() == 1 && std::string(pageChanges[0]) == "anchor", "the press found the anchor gone");

    POINT cursor{};
    GetCursorPos(&cursor);
    std::printf("   cursor at (%ld, %ld)\n", static_cast<long>(cursor.x), static_cast<long>(cursor.y));
    Check(cursor.x == userCursor.x && cursor.y == userCursor.y, "the cursor is back where the user left it");
    Check(!IsPrimaryButtonDown(platform.input), "no button left held");

    // A quit request that arrives during a pumping wait stays queued for the main loop.
    PostQuitMessage(7);
    WaitPumping(platform.clock, 50);
    MSG quit{};
    Check(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && quit.wParam == 7,
          "a pumping wait leaves the quit request for the main loop");

    DestroyWindow(window);
    return wine_test::Finish("input smoke");
}
