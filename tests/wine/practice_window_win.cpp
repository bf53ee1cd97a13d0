// Windows test of practice.exe: it opens showing the title page (the pixels on screen are
// the renderer's), writes its screenshot file, and logs a click sent to it as a JSON line
// with the screen change it causes. In the browser look, window search sees a Chromium
// window with its page child and the home icon at the right edge.
// On a lawn the living game moves by itself and the still one (--still) does not.
// Usage: practice_window PATH_TO_PRACTICE_EXE. Exit status 0 when every check passed.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "locate/location_state.h"
#include "platform/win32/win32_platform.h"
#include "check_win.h"
#include "practice_process_win.h"
#include "practice/layout.h"
#include "practice/render.h"
#include "practice/templates.h"
#include "tools/art_files.h"
#include "vision/capture.h"

namespace {

using namespace vardel;

using wine_test::Check;

using wine_test::PollUntil;
using wine_test::PracticeProcess;
using wine_test::ReadText;

// Pixels that differ between two pictures; every pixel when their sizes differ.
int DifferingPixels(const practice::Canvas& seen, const practice::Canvas& expected) {
    // Get is only asked for points both pictures have, so unequal sizes leave here before the
    // loops. The larger area stands in for the count: 0 x 0 against 848 x 600 gives 508800, which
    // no caller can take for a match.
    if (seen.Width() != expected.Width() || seen.Height() != expected.Height())
        return std::max(seen.Width() * seen.Height(), expected.Width() * expected.Height());
    int differing = 0;
    for (int32_t y = 0; y < expected.Height(); ++y)
        for (int32_t x = 0; x < expected.Width(); ++x) differing += seen.Get(x, y) != expected.Get(x, y) ? 1 : 0;
    return differing;
}

// The part of the page window on screen with its top-left corner at page point `at`.
practice::Canvas PageOnScreen(win32::Win32Platform& platform, HWND page, Point at, int32_t width, int32_t height) {
    // ClientToScreen changes the point in place, from page coordinates to screen coordinates.
    POINT origin{at.x, at.y};
    ClientToScreen(page, &origin);
    // The rectangle names its last pixel, not the one after it, hence the - 1: a page at screen x
    // 100 and 848 wide runs from 100 to 947. The picture comes from the screen, so a window lying
    // over the page would be in it too.
    return practice::Canvas::FromImage(
        GrabScreen(platform.screen, Rect{origin.x, origin.y, origin.x + width - 1, origin.y + height - 1}));
}

practice::Canvas PageOnScreen(win32::Win32Platform& platform, HWND page) {
    return PageOnScreen(platform, page, Point{0, 0}, practice::kPageWidth, practice::kPageHeight);
}

// Pixels of the page on screen, from page point `at`, that differ from `expected`.
int DifferingPixels(win32::Win32Platform& platform, HWND page, const practice::Canvas& expected, Point at = {0, 0}) {
    // The grab takes its size from the expected picture, so a small piece such as the seed bank's
    // can be compared without the rest of the page.
    return DifferingPixels(PageOnScreen(platform, page, at, expected.Width(), expected.Height()), expected);
}

void CheckPlainWindow(win32::Win32Platform& platform, const std::string& exe, const std::string& dir) {
    const std::string logPath = dir + "\\practice-log.txt";
    const std::string shotPath = dir + "\\practice-shot.bmp";
    // Both files have fixed names, so one left by an earlier run could satisfy the polls below
    // before this process has written anything.
    DeleteFileA(logPath.c_str());
    DeleteFileA(shotPath.c_str());
    // The destructor closes the window and waits for the process, so it must stay alive until the
    // last check of this function.
    const PracticeProcess run(exe, "--seed 4 --log \"" + logPath + "\" --screenshot \"" + shotPath + "\"", L"VardelPractice");
    Check(run.Frame() != nullptr, "practice.exe shows its window");
    if (!run.Frame()) return;
    const HWND page = FindWindowExW(run.Frame(), nullptr, L"VardelPracticePage", nullptr);
    Check(page != nullptr, "the page is a child window");
    RECT client{};
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
    GetClientRect(page, &client);
    Check(client.right == practice::kPageWidth && client.bottom == practice::kPageHeight, "the page area is 848 x 600");

    // The seed matches the --seed 4 on the command line; the expected page is drawn here in the
    // test and compared with what the other process paints.
    const practice::Canvas title = practice::Render(practice::Game(4)).page;
    // Starts at -1 so that only a real comparison can give 0. The poll stores each count here, and
    // the last one is printed when the wait runs out.
    int differing = -1;
    PollUntil(10000, [&] { return (differing = DifferingPixels(platform, page, title)) == 0; });
    std::printf("   %d pixels differ from the title page\n", differing);
    Check(differing == 0, "the screen shows the title page");
    int differingInFile = -1;
    // The file is read and decoded again on each attempt, because the other process writes it in
    // its own time.
    PollUntil(10000, [&] {
        const std::string shot = ReadText(shotPath);
        differingInFile = DifferingPixels(art::DecodeBmp(std::vector<uint8_t>(shot.begin(), shot.end())), title);
        return differingInFile == 0;
    });
    std::printf("   %d pixels of the screenshot file differ from the title page\n", differingInFile);
    Check(differingInFile == 0, "the screenshot file holds the page");

    // A click on the caption: logged, and the game moves to the menu.
    const Point caption = practice::kCaptionBox.At(practice::kTitleAnchor).Centre();
    // Posted straight to the page window, so neither the real cursor nor the foreground window
    // matters. The position is in page coordinates, x in the low word and y in the high word.
    PostMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(caption.x, caption.y));
    PostMessageW(page, WM_LBUTTONUP, 0, MAKELPARAM(caption.x, caption.y));
    std::string log;
    // At most 50 waits of 100 ms, about 5 s. Running out is no error here; the checks below report
    // what is lacking.
    for (int i = 0; i < 50 && log.find("\"screen\":\"menu\"}") == std::string::npos; ++i) {
        Sleep(100);
        log = ReadText(logPath);
    }
    std::printf("   log:\n%s", log.c_str());
    // Built from the same caption point that was posted. No real cursor movement is involved, so
    // the logged point must match exactly.
    char expected[96];
    std::snprintf(expected, sizeof expected, "\"event\":\"click\",\"x\":%d,\"y\":%d,\"screen\":\"title\",\"hit\":\"start\"}", caption.x,
                  caption.y);
    Check(log.find(expected) != std::string::npos, "the click is logged with its page point and hit");
    Check(log.find("\"event\":\"screen\",\"screen\":\"menu\"}") != std::string::npos, "the screen change is logged");
}

void CheckBrowserLook(win32::Win32Platform& platform, const std::string& exe, const std::string& dir) {
    const std::string logPath = dir + "\\practice-chromium-log.txt";
    DeleteFileA(logPath.c_str());
    const PracticeProcess run(exe, "--chromium --log \"" + logPath + "\"", L"Chrome_WidgetWin_1");
    Check(run.Frame() != nullptr, "browser look: a Chrome_WidgetWin_1 window");
    if (!run.Frame()) return;
    const HWND page = FindWindowExW(run.Frame(), nullptr, L"Chrome_RenderWidgetHostHWND", nullptr);
    RECT pageRect{};
    GetWindowRect(page, &pageRect);
    Check(page != nullptr && pageRect.right - pageRect.left != practice::kPageWidth,
          "browser look: the page child starts at another size");

    // The home icon where the page-area fit looks for it: (w-55, 70, w, 375) of the window.
    RECT outer{};
    GetWindowRect(run.Frame(), &outer);
    const int w = outer.right - outer.left;
    const practice::Canvas icon = practice::SpritePicture(practice::Sprite::HomeIcon);
    // Takes a fresh picture of the window into the shared locationState, then tries the 23 x 23
    // icon at each place that fits the strip: x from w - 55 to w - 23 and y from 70 to 352, or 33
    // x 283 places.
    const auto homeIconShows = [&] {
        locationState.windowCapture = GrabScreen(platform.screen, Rect{outer.left, outer.top, outer.right, outer.bottom});
        for (int32_t y = 70; y + 23 <= 375; ++y) {
            for (int32_t x = w - 55; x + 23 <= w; ++x) {
                bool same = true;
                // Both loops stop at the first differing pixel, which keeps the search quick. Rows
                // of the capture are counted from the bottom: in one 700 high, row 70 from the top
                // is 700 - 1 - 70 = 629.
                for (int32_t j = 0; j < 23 && same; ++j)
                    for (int32_t i = 0; i < 23 && same; ++i)
                        same = ToColourRef(locationState.windowCapture.PixelColour(
                                   x + i, static_cast<int32_t>(locationState.windowCapture.Height()) - 1 - (y + j))) == icon.Get(i, j);
                if (same) return true;
            }
        }
        return false;
    };
    Check(PollUntil(10000, homeIconShows), "browser look: the home icon at the window's right edge");

    // Resizing the window makes the page follow; Ctrl+0 is logged.
    SetWindowPos(run.Frame(), nullptr, 0, 0, (outer.right - outer.left) - (pageRect.right - pageRect.left) + 848,
                 (outer.bottom - outer.top) - (pageRect.bottom - pageRect.top) + 600,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    // The size asked for keeps the frame's own share: a window 1000 wide with a page 900 wide
    // becomes 1000 - 900 + 848 = 948. The page belongs to another process, so its rectangle is
    // read anew until it has followed.
    Check(PollUntil(5000,
                    [&] {
                        GetWindowRect(page, &pageRect);
                        return pageRect.right - pageRect.left == 848 && pageRect.bottom - pageRect.top == 600;
                    }),
          "browser look: the page follows the window to 848 x 600");
    // SendInput goes to whichever window has the keyboard, so the browser look must be in front
    // before the keys are sent.
    Check(wine_test::BringToFront(run.Frame(), 5000), "browser look: the window comes to the front");
    INPUT keys[4]{};
    const WORD sequence[4] = {VK_CONTROL, '0', '0', VK_CONTROL};
    // Ctrl down, 0 down, 0 up, Ctrl up: entries 2 and 3 are the releases. Ctrl has to be held
    // around the 0 and released at the end, or it would stay pressed for later input.
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = sequence[i];
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &keys[i], sizeof(INPUT));
    }
    std::string log;
    PollUntil(10000, [&] {
        log = ReadText(logPath);
        return log.find("ctrl+0") != std::string::npos;
    });
    // Position 0 means the log itself must open with the time field, not merely contain one.
    Check(log.find("{\"t\":") == 0 && log.find("\"event\":\"key\",\"key\":\"ctrl+0\",\"zoom\":100}") != std::string::npos,
          "browser look: Ctrl+0 is logged, the page back at 100 per cent");
}

// Plays the same clicks through to the lawn in either pace, then compares two pictures of the page
// taken 1.5 s apart.
void CheckLawnPace(win32::Win32Platform& platform, const std::string& exe, const std::string& dir, bool still) {
    const char* pace = still ? "still" : "living";
    const std::string logPath = dir + "\\practice-pace-log.txt";
    DeleteFileA(logPath.c_str());
    const PracticeProcess run(exe, std::string("--seed 4 ") + (still ? "--still " : "") + "--log \"" + logPath + "\"",
                              L"VardelPractice");
    const HWND page = run.Frame() ? FindWindowExW(run.Frame(), nullptr, L"VardelPracticePage", nullptr) : nullptr;
    Check(page != nullptr, (std::string(pace) + ": practice.exe shows its page").c_str());
    if (!page) return;
    // Title, adventure, three packets, start: the day lawn.
    const Point clicks[] = {practice::kCaptionBox.At(practice::kTitleAnchor).Centre(),
                            practice::kAdventureBox.At(practice::kMenuAnchor).Centre(),
                            practice::PanelPacketBox(9).Centre(),
                            practice::PanelPacketBox(3).Centre(),
                            practice::PanelPacketBox(11).Centre(),
                            practice::kStartButtonBox.At(practice::kLawnAnchor).Centre()};
    // Order matters: each click counts on the screen or choice that those before it brought about.
    // The pauses give the game time to follow, 6 x 150 = 900 ms in all.
    for (const Point p : clicks) {
        PostMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        PostMessageW(page, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        Sleep(150);
    }
    std::string log;
    for (int i = 0; i < 50 && log.find("\"screen\":\"lawn\"}") == std::string::npos; ++i) {
        Sleep(100);
        log = ReadText(logPath);
    }
    Check(log.find("\"screen\":\"lawn\"}") != std::string::npos, (std::string(pace) + ": the lawn is logged").c_str());
    // The lawn's anchor, the seed bank's piece the location looks for, on screen.
    const practice::TemplateSpec& bank = *practice::FindTemplateSpec(305);
    // The piece's place within its template is moved to the page by way of the anchor. With an
    // anchor at (114, 112) and a piece at left 5, top 6, the point would be (114 - 14 + 5, 112 -
    // 12 + 6) = (105, 106).
    const Point bankPiece{practice::kLawnAnchor.x - 14 + bank.piece.left, practice::kLawnAnchor.y - 12 + bank.piece.top};
    const practice::Canvas bankPicture = practice::Canvas::FromImage(practice::MakeTemplate(305));
    // A logged lawn need not be painted yet. Without this wait, the first painting could fall
    // between the two pictures and count as movement in the still game.
    Check(PollUntil(10000, [&] { return DifferingPixels(platform, page, bankPicture, bankPiece) == 0; }),
          (std::string(pace) + ": the lawn is painted").c_str());
    Sleep(3000);  // a sun is falling by now in the living game
    const practice::Canvas before = PageOnScreen(platform, page);
    Sleep(1500);
    const int differing = DifferingPixels(platform, page, before);
    std::printf("   %s: %d pixels changed on the lawn by themselves\n", pace, differing);
    // The still game must not change by a single pixel, while one changed pixel is enough for the
    // living one.
    Check(still ? differing == 0 : differing > 0,
          (std::string(pace) + (still ? ": the lawn stays as it is" : ": the lawn moves by itself")).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: practice_window PATH_TO_PRACTICE_EXE\n");
        // Wrong usage ends with 2 before any check has run.
        return 2;
    }
    const std::string exe = wine_test::WindowsPath(argv[1]);
    const std::string dir = wine_test::TempFolder();
    win32::Win32Platform platform;
    // One after the other, since frames are found by window class and three of these runs share
    // one. Each run has ended before the next starts, which also lets both lawn runs use the same
    // log name.
    CheckPlainWindow(platform, exe, dir);
    CheckBrowserLook(platform, exe, dir);
    CheckLawnPace(platform, exe, dir, false);
    CheckLawnPace(platform, exe, dir, true);
    return wine_test::Finish("practice window");
}
