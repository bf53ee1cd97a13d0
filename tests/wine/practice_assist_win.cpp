// Windows test of the assistant's seeing and acting on the running practice.exe:
// - a move played through the real input adapter lands on its intended page point (read
//   from the game's log, one pixel of slack as Wine rounds absolute positions its own
//   way) and the cursor goes back where the user left it;
// - practice.exe's program name is read as such;
// - on the browser look, run as chrome.exe with its page zoomed in by the user, location
//   passes send no key until play is asked for; then they reset the zoom with exactly one
//   Ctrl+0 and fit the window until its page is 848 x 600.
// Usage: practice_assist PATH_TO_PRACTICE_EXE. Exit status 0 when every check passed.
#include <windows.h>

#include <array>
#include <cstdlib>
#include <string>

#include "app/cycle_state.h"
#include "engine/hand_over.h"
#include "locate/game_area.h"
#include "locate/game_screen.h"
#include "platform/win32/handles_win.h"
#include "platform/win32/win32_platform.h"
#include "practice/layout.h"
#include "practice_process_win.h"
#include "settings/settings.h"

namespace {

using namespace vardel;
using wine_test::Check;
using wine_test::PollUntil;

// Location passes until the game area is found, at most one per zone.
bool Locate(GameScreen& screen) {
    for (int pass = 0; pass < 7; ++pass) {
        if (screen.LocateGameArea()) return true;
    }
    return false;
}

// The page's top-left corner in window coordinates of the frame.
Point PageOffset(HWND frame, HWND page) {
    RECT outer{};
    GetWindowRect(frame, &outer);
    POINT origin{0, 0};
    ClientToScreen(page, &origin);
    return Point{origin.x - outer.left, origin.y - outer.top};
}

void CheckMoveLandsOnItsPoint(win32::Win32Platform& platform, const std::string& exe, const std::string& dir) {
    const std::string logPath = dir + "\\assist-move-log.txt";
    DeleteFileA(logPath.c_str());
    wine_test::PracticeProcess practice(exe, "--seed 4 --log \"" + logPath + "\"", L"VardelPractice");
    Check(practice.Frame() != nullptr, "practice.exe runs");
    if (!practice.Frame()) return;
    Check(wine_test::BringToFront(practice.Frame(), 5000), "practice.exe comes to the front");
    Check(platform.windows.ProgramName(win32::FromHwnd(practice.Frame())) == "practice.exe", "its program is practice.exe");

    GameScreen screen(platform.ports);
    Check(PollUntil(10000, [&] { return Locate(screen) && locationState.anchorKind == kTitleAnchor; }), "the title screen is located");
    const HWND page = FindWindowExW(practice.Frame(), nullptr, L"VardelPracticePage", nullptr);
    const Point offset = PageOffset(practice.Frame(), page);

    // A one-click move on the caption; the point ClickInRect picks is replayed from the seed.
    const Point caption = practice::kCaptionBox.At(practice::kTitleAnchor).Centre();
    const Point target{offset.x + caption.x, offset.y + caption.y};
    platform.random.Seed(99);
    CrtRandom replay(99);
    const int32_t x = target.x - 3 + replay.Next() % 6;
    const int32_t y = target.y - 3 + replay.Next() % 6;
    const Point expectedOnPage{x - offset.x, y - offset.y};

    const POINT userCursor{30, 40};
    SetCursorPos(userCursor.x, userCursor.y);
    cycleState.autoPlay = true;
    userSettings.playSpeed = 1;
    handOver.decidedMove.Store(target);
    handOver.decidedSource.Store(kAbsentPoint);
    screen.PerformActions({kPlayDecidedMove}, {cycleState.autoPlay, cycleState.playHintMode});
    cycleState.autoPlay = false;

    std::string log;
    for (int i = 0; i < 50 && log.find("\"event\":\"click\"") == std::string::npos; ++i) {
        Sleep(100);
        log = wine_test::ReadText(logPath);
    }
    std::printf("   expected the click at page (%d, %d); log:\n%s", static_cast<int>(expectedOnPage.x),
                static_cast<int>(expectedOnPage.y), log.c_str());
    const size_t at = log.find("\"event\":\"click\",\"x\":");
    int loggedX = -1000, loggedY = -1000;
    if (at != std::string::npos) std::sscanf(log.c_str() + at, "\"event\":\"click\",\"x\":%d,\"y\":%d", &loggedX, &loggedY);
    Check(std::abs(loggedX - expectedOnPage.x) <= 1 && std::abs(loggedY - expectedOnPage.y) <= 1,
          "the click lands on its intended page point");
    POINT cursor{};
    GetCursorPos(&cursor);
    Check(cursor.x == userCursor.x && cursor.y == userCursor.y, "the cursor is back where the user left it");
}

// The number of times `text` is in the log at `logPath`.
size_t CountInLog(const std::string& logPath, const std::string& text) {
    const std::string log = wine_test::ReadText(logPath);
    size_t count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
}

void CheckBrowserTending(win32::Win32Platform& platform, const std::string& exe, const std::string& dir) {
    // practice.exe copied under a browser's program name.
    const std::string chromeDir = dir + "\\assist-chrome";
    const std::string chrome = chromeDir + "\\chrome.exe";
    CreateDirectoryA(chromeDir.c_str(), nullptr);
    Check(CopyFileA(exe.c_str(), chrome.c_str(), FALSE) != 0, "practice.exe copied as chrome.exe");
    const std::string logPath = dir + "\\assist-browser-log.txt";
    DeleteFileA(logPath.c_str());
    wine_test::PracticeProcess practice(chrome, "--chromium --log \"" + logPath + "\"", L"Chrome_WidgetWin_1");
    Check(practice.Frame() != nullptr, "chrome.exe runs with the browser look");
    if (!practice.Frame()) return;
    Check(platform.windows.ProgramName(win32::FromHwnd(practice.Frame())) == "chrome.exe", "its program is chrome.exe");
    Check(wine_test::BringToFront(practice.Frame(), 5000), "chrome.exe comes to the front");
    // The user zoomed the page in: no anchor is found at 110 per cent.
    constexpr std::array<uint16_t, 2> kZoomIn{VK_CONTROL, VK_OEM_PLUS};
    Check(platform.input.SendChord(kZoomIn), "Ctrl+plus is sent");
    Check(PollUntil(5000, [&] { return CountInLog(logPath, "\"key\":\"ctrl+plus\",\"zoom\":110") == 1; }),
          "the page is zoomed to 110 per cent");

    // The monitor's passes, every 200 ms: for 4 s (longer than a browser in front was
    // once left before its zoom was reset) nobody asks for play, and no key goes.
    GameScreen screen(platform.ports);
    locationState.lastGameWindow = WindowHandle{};
    const auto pass = [&] {
        screen.LocateGameArea();
        platform.clock.PumpMessages();
        Sleep(200);
    };
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 4000;) pass();
    Check(CountInLog(logPath, "ctrl+0") == 0 && !screen.IsAreaLocated(), "unasked, the zoomed browser in front gets no key");

    // The player asks for play: the reset goes at once, and the passes locate the game and
    // fit the window until its page is 848 x 600; then a second more, so a second reset
    // would show too.
    screen.AskForGame();
    const DWORD asked = GetTickCount();
    DWORD resetSeenMs = 0;
    while (GetTickCount() - asked < 10000) {
        pass();
        if (CountInLog(logPath, "ctrl+0") > 0 && resetSeenMs == 0) resetSeenMs = GetTickCount() - asked;
        if (resetSeenMs > 0 && screen.IsAreaLocated()) break;
    }
    for (int i = 0; i < 5; ++i) pass();
    std::printf("   the zoom reset seen in the log %lu ms after the ask\n", static_cast<unsigned long>(resetSeenMs));

    const HWND page = FindWindowExW(practice.Frame(), nullptr, L"Chrome_RenderWidgetHostHWND", nullptr);
    RECT pageRect{};
    GetWindowRect(page, &pageRect);
    std::printf("   page %ld x %ld\n", static_cast<long>(pageRect.right - pageRect.left),
                static_cast<long>(pageRect.bottom - pageRect.top));
    Check(pageRect.right - pageRect.left == practice::kPageWidth && pageRect.bottom - pageRect.top == practice::kPageHeight,
          "the page-area fit brings the page to 848 x 600");
    Check(screen.IsAreaLocated(), "the game is located in the fitted window");
    const size_t count = CountInLog(logPath, "ctrl+0");
    std::printf("   %zu Ctrl+0 in the log\n", count);
    Check(count == 1, "one Ctrl+0 reaches the browser");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: practice_assist PATH_TO_PRACTICE_EXE\n");
        return 2;
    }
    const std::string exe = wine_test::WindowsPath(argv[1]);
    const std::string dir = wine_test::TempFolder();
    win32::Win32Platform platform;
    CheckMoveLandsOnItsPoint(platform, exe, dir);
    CheckBrowserTending(platform, exe, dir);
    return wine_test::Finish("practice assist");
}
