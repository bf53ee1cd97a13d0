// Windows test of practice.exe: it opens showing the title page (the pixels on screen are
// the renderer's), writes its screenshot file, and logs a click sent to it as a JSON line
// with the screen change it causes. In the browser look, window search sees a Chromium
// window with its page child and the home icon at the right edge.
// On a lawn the living game moves by itself and the still one (--still) does not.
// Usage: practice_window PATH_TO_PRACTICE_EXE. Exit status 0 when every check passed.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32/win32_platform.h"
#include "check_win.h"
#include "practice/layout.h"
#include "practice/render.h"
#include "practice/templates.h"
#include "tools/art_files.h"
#include "vision/capture.h"

namespace {

using namespace vardel;

using wine_test::Check;

// A path as Wine hands it over (a Unix path) made into a Windows one on drive Z:.
std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Running {
    PROCESS_INFORMATION process{};
    HWND frame = nullptr;
};

Running Launch(const std::string& exe, const std::string& args, const wchar_t* frameClass) {
    Running run;
    std::string command = "\"" + exe + "\" " + args;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &run.process)) {
        return run;
    }
    for (int i = 0; i < 200 && !run.frame; ++i) {
        Sleep(100);
        run.frame = FindWindowW(frameClass, nullptr);
    }
    Sleep(1500);  // let it paint
    return run;
}

void Stop(Running& run) {
    if (run.frame) PostMessageW(run.frame, WM_CLOSE, 0, 0);
    if (run.process.hProcess) {
        if (WaitForSingleObject(run.process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(run.process.hProcess, 1);
        CloseHandle(run.process.hProcess);
        CloseHandle(run.process.hThread);
    }
}

// Pixels of the page window on screen that differ from the expected page.
int DifferingPixels(win32::Win32Platform& platform, HWND page, const practice::Canvas& expected) {
    POINT origin{0, 0};
    ClientToScreen(page, &origin);
    const CxImage shot = GrabScreen(platform.screen, Rect{origin.x, origin.y, origin.x + practice::kPageWidth - 1,
                                                         origin.y + practice::kPageHeight - 1});
    if (shot.IsEmpty()) return -1;
    const practice::Canvas seen = practice::Canvas::FromImage(shot);
    int differing = 0;
    for (int32_t y = 0; y < practice::kPageHeight; ++y)
        for (int32_t x = 0; x < practice::kPageWidth; ++x) differing += seen.Get(x, y) != expected.Get(x, y) ? 1 : 0;
    return differing;
}

void CheckPlainWindow(win32::Win32Platform& platform, const std::string& exe, const std::string& dir) {
    const std::string logPath = dir + "\\practice-log.txt";
    const std::string shotPath = dir + "\\practice-shot.bmp";
    DeleteFileA(logPath.c_str());
    DeleteFileA(shotPath.c_str());
    Running run = Launch(exe, "--seed 4 --log \"" + logPath + "\" --screenshot \"" + shotPath + "\"", L"VardelPractice");
    Check(run.frame != nullptr, "practice.exe shows its window");
    if (!run.frame) return Stop(run);
    const HWND page = FindWindowExW(run.frame, nullptr, L"VardelPracticePage", nullptr);
    Check(page != nullptr, "the page is a child window");
    RECT client{};
    GetClientRect(page, &client);
    Check(client.right == practice::kPageWidth && client.bottom == practice::kPageHeight, "the page area is 848 x 600");

    const practice::Canvas title = practice::Render(practice::Game(4)).page;
    const int differing = DifferingPixels(platform, page, title);
    std::printf("   %d pixels differ from the title page\n", differing);
    Check(differing == 0, "the screen shows the title page");
    const std::string shot = ReadText(shotPath);
    const practice::Canvas saved = art::DecodeBmp(std::vector<uint8_t>(shot.begin(), shot.end()));
    Check(saved.Width() == practice::kPageWidth && saved.Get(300, 300) == title.Get(300, 300) &&
              saved.Get(400, 280) == title.Get(400, 280),
          "the screenshot file holds the page");

    // A click on the caption: logged, and the game moves to the menu.
    const Rect box = practice::kCaptionBox.At(practice::kTitleAnchor);
    const int x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
    PostMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(page, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    std::string log;
    for (int i = 0; i < 50 && log.find("\"screen\":\"menu\"}") == std::string::npos; ++i) {
        Sleep(100);
        log = ReadText(logPath);
    }
    std::printf("   log:\n%s", log.c_str());
    char expected[96];
    std::snprintf(expected, sizeof expected, "\"event\":\"click\",\"x\":%d,\"y\":%d,\"screen\":\"title\",\"hit\":\"start\"}", x, y);
    Check(log.find(expected) != std::string::npos, "the click is logged with its page point and hit");
    Check(log.find("\"event\":\"screen\",\"screen\":\"menu\"}") != std::string::npos, "the screen change is logged");
    Stop(run);
}

void CheckBrowserLook(win32::Win32Platform& platform, const std::string& exe, const std::string& dir) {
    const std::string logPath = dir + "\\practice-chromium-log.txt";
    DeleteFileA(logPath.c_str());
    Running run = Launch(exe, "--chromium --log \"" + logPath + "\"", L"Chrome_WidgetWin_1");
    Check(run.frame != nullptr, "browser look: a Chrome_WidgetWin_1 window");
    if (!run.frame) return Stop(run);
    const HWND page = FindWindowExW(run.frame, nullptr, L"Chrome_RenderWidgetHostHWND", nullptr);
    RECT pageRect{};
    GetWindowRect(page, &pageRect);
    Check(page != nullptr && pageRect.right - pageRect.left != practice::kPageWidth,
          "browser look: the page child starts at another size");

    // The home icon where the page-area fit looks for it: (w-55, 70, w, 375) of the window.
    RECT outer{};
    GetWindowRect(run.frame, &outer);
    windowCapture = GrabScreen(platform.screen, Rect{outer.left, outer.top, outer.right, outer.bottom});
    const int w = outer.right - outer.left;
    platform.templates.Get(988);
    const practice::Canvas icon = practice::SpritePicture(practice::Sprite::HomeIcon);
    bool found = false;
    for (int32_t y = 70; y + 23 <= 375 && !found; ++y) {
        for (int32_t x = w - 55; x + 23 <= w && !found; ++x) {
            bool same = true;
            for (int32_t j = 0; j < 23 && same; ++j)
                for (int32_t i = 0; i < 23 && same; ++i)
                    same = ToColourRef(windowCapture.PixelColour(x + i, static_cast<int32_t>(windowCapture.Height()) - 1 - (y + j))) ==
                           icon.Get(i, j);
            found = same;
        }
    }
    Check(found, "browser look: the home icon at the window's right edge");

    // Resizing the window makes the page follow; Ctrl+0 is logged.
    SetWindowPos(run.frame, nullptr, 0, 0, (outer.right - outer.left) - (pageRect.right - pageRect.left) + 848,
                 (outer.bottom - outer.top) - (pageRect.bottom - pageRect.top) + 600,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    Sleep(300);
    GetWindowRect(page, &pageRect);
    Check(pageRect.right - pageRect.left == 848 && pageRect.bottom - pageRect.top == 600,
          "browser look: the page follows the window to 848 x 600");
    SetForegroundWindow(run.frame);
    Sleep(300);
    INPUT keys[4]{};
    const WORD sequence[4] = {VK_CONTROL, '0', '0', VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = sequence[i];
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
        SendInput(1, &keys[i], sizeof(INPUT));
    }
    std::string log;
    for (int i = 0; i < 30 && log.find("ctrl+0") == std::string::npos; ++i) {
        Sleep(100);
        log = ReadText(logPath);
    }
    Check(log.find("{\"t\":") == 0 && log.find("\"event\":\"key\",\"key\":\"ctrl+0\"}") != std::string::npos,
          "browser look: Ctrl+0 is logged");
    Stop(run);
}

// The page as it is on the screen now.
practice::Canvas PageOnScreen(win32::Win32Platform& platform, HWND page) {
    POINT origin{0, 0};
    ClientToScreen(page, &origin);
    return practice::Canvas::FromImage(GrabScreen(
        platform.screen, Rect{origin.x, origin.y, origin.x + practice::kPageWidth - 1, origin.y + practice::kPageHeight - 1}));
}

void CheckLawnPace(win32::Win32Platform& platform, const std::string& exe, const std::string& dir, bool still) {
    const char* pace = still ? "still" : "living";
    const std::string logPath = dir + "\\practice-pace-log.txt";
    DeleteFileA(logPath.c_str());
    Running run = Launch(exe, std::string("--seed 4 ") + (still ? "--still " : "") + "--log \"" + logPath + "\"", L"VardelPractice");
    const HWND page = run.frame ? FindWindowExW(run.frame, nullptr, L"VardelPracticePage", nullptr) : nullptr;
    Check(page != nullptr, (std::string(pace) + ": practice.exe shows its page").c_str());
    if (!page) return Stop(run);
    // Title, adventure, three packets, start: the day lawn.
    auto centre = [](const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    const Point clicks[] = {centre(practice::kCaptionBox.At(practice::kTitleAnchor)),
                            centre(practice::kAdventureBox.At(practice::kMenuAnchor)),
                            centre(practice::PanelPacketBox(9)),
                            centre(practice::PanelPacketBox(3)),
                            centre(practice::PanelPacketBox(11)),
                            centre(practice::kStartButtonBox.At(practice::kLawnAnchor))};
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
    Check(log.find("\"screen\":\"lawn\"}") != std::string::npos, (std::string(pace) + ": the lawn shows").c_str());
    Sleep(3000);  // a sun is falling by now in the living game
    const practice::Canvas before = PageOnScreen(platform, page);
    Sleep(1500);
    const int differing = DifferingPixels(platform, page, before);
    std::printf("   %s: %d pixels changed on the lawn by themselves\n", pace, differing);
    Check(still ? differing == 0 : differing > 0,
          (std::string(pace) + (still ? ": the lawn stays as it is" : ": the lawn moves by itself")).c_str());
    Stop(run);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: practice_window PATH_TO_PRACTICE_EXE\n");
        return 2;
    }
    const std::string exe = WindowsPath(argv[1]);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string dir = temp;
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    win32::Win32Platform platform;
    CheckPlainWindow(platform, exe, dir);
    CheckBrowserLook(platform, exe, dir);
    CheckLawnPace(platform, exe, dir, false);
    CheckLawnPace(platform, exe, dir, true);
    return wine_test::Finish("practice window");
}
