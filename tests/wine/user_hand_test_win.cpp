// Windows test of user-hand.exe: a window of this process, with a menu bar, a button and
// a painted client area, records what reaches it while user-hand.exe (another process)
// acts on it. Each command must land exactly: the client point, the control, the menu
// command, the keys, the posted message, the close request; and report the truth.
//   user_hand_test USER_HAND_EXE
// Exit status 0 when every check passed.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "check_win.h"

namespace {

using vardel::wine_test::Check;

constexpr wchar_t kTitle[] = L"Vardel hand target";
constexpr wchar_t kClass[] = L"VardelHandTarget";
constexpr int kAutoPlayId = 1003;
constexpr int kDisplayId = 1009;
// Equals 0x419, the number the posted-message case passes on its command line.
constexpr UINT kTrayMessage = WM_USER + 25;
constexpr COLORREF kClientColour = RGB(30, 160, 90);

// Filled by TargetProc while messages are pumped, and cleared before each case. Window procedure
// and checks run on the same thread, so no lock is needed.
std::vector<std::string> events;
// The primary button's last press, by the input messages' own times (when the input
// happened, not when this thread got round to handling it).
LONG downTime = 0;
DWORD heldMs = 0;

// Client coordinates are signed 16-bit halves: 0xFFFB must read as -5, as it does for a point left
// of the client area, not as 65531.
std::string At(LPARAM lParam) {
    return std::to_string(static_cast<short>(LOWORD(lParam))) + " " + std::to_string(static_cast<short>(HIWORD(lParam)));
}

// Records the messages under test as short texts, which main compares with each case's list.
// Recorded messages are not passed on to the default handling.
LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            downTime = GetMessageTime();
            events.push_back("down " + At(lParam));
            return 0;
        case WM_LBUTTONUP:
            heldMs = static_cast<DWORD>(GetMessageTime() - downTime);
            events.push_back("up " + At(lParam));
            return 0;
        case WM_LBUTTONDBLCLK: events.push_back("double " + At(lParam)); return 0;
        case WM_RBUTTONDOWN: events.push_back("right-down " + At(lParam)); return 0;
        case WM_RBUTTONUP: events.push_back("right-up " + At(lParam)); return 0;
        case WM_KEYDOWN:
            // GetKeyState gives the state as of this message, so CONTROL's own key-down already
            // counts as held: CONTROL with 0 gives "key 17 ctrl", then "key 48 ctrl".
            events.push_back("key " + std::to_string(wParam) + (GetKeyState(VK_CONTROL) < 0 ? " ctrl" : ""));
            return 0;
        // Menu items and the button both arrive here with their id in the low word.
        case WM_COMMAND: events.push_back("command " + std::to_string(LOWORD(wParam))); return 0;
        case kTrayMessage: events.push_back("tray " + std::to_string(wParam) + " " + std::to_string(lParam)); return 0;
        // Only recorded: the default handling would destroy the window, which the checks after
        // this case still need.
        case WM_CLOSE: events.push_back("close"); return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            // The window class has no background brush, so this fill alone gives the client area
            // the colour that the screenshot check looks for.
            const HBRUSH brush = CreateSolidBrush(kClientColour);
            FillRect(dc, &paint.rcPaint, brush);
            DeleteObject(brush);
            EndPaint(window, &paint);
            return 0;
        }
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

HMENU MenuBar() {
    // The ids and labels below are what the menu cases expect. The '&' marks are absent from the
    // paths on the command line, so finding an item also tests that they are ignored.
    const HMENU bar = CreateMenu(), options = CreatePopupMenu(), rooms = CreatePopupMenu(), help = CreatePopupMenu();
    AppendMenuW(options, MF_STRING, 32771, L"&Program options");
    AppendMenuW(rooms, MF_STRING, 32778, L"Topics");
    AppendMenuW(help, MF_STRING, 32774, L"&About Vardel");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(options), L"&Options");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(rooms), L"&Rooms");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");
    return bar;
}

HWND ShowTarget() {
    WNDCLASSW windowClass{};
    // Without this style the second press of a double click would arrive as another plain "down"
    // and the double-click case would fail.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = TargetProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.lpszClassName = kClass;
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(0, kClass, kTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 90, 420, 320, nullptr,
                                        MenuBar(), windowClass.hInstance, nullptr);
    if (!window) return nullptr;
    // A child window takes its control id in the menu parameter. Position and size return in the
    // `state` check as "20 40 100 30".
    CreateWindowExW(0, L"BUTTON", L"AutoPlay", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 40, 100, 30, window,
                    reinterpret_cast<HMENU>(kAutoPlayId), windowClass.hInstance, nullptr);
    const HWND display = CreateWindowExW(0, L"STATIC", L"display", WS_CHILD | WS_VISIBLE, 150, 40, 80, 30, window,
                                         reinterpret_cast<HMENU>(kDisplayId), windowClass.hInstance, nullptr);
    // Disabled so that the `state` command has a control to report as such.
    EnableWindow(display, FALSE);
    UpdateWindow(window);
    return window;
}

// Handles what is queued and returns without waiting, so it can be called between waits.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        Pump();
        Sleep(10);
    }
}

struct Run {
    // Stays -1 also when the pipe or the process could not be created, so such a run matches no
    // expected status.
    int status = -1;
    std::string output;
};

// Runs user-hand.exe with `arguments`, pumping this thread's messages meanwhile. One that
// has not ended after kHandLimitMs is ended and fails its case (status -1), so that the
// read of its output cannot wait on a program still running.
constexpr DWORD kHandLimitMs = 60000;
// The output is read only after the process has ended, so it must fit the pipe's buffer, for which
// 64 KB is requested; a program that filled it would block until the time limit.
Run RunHand(const std::wstring& exe, const std::wstring& arguments) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 1 << 16)) return {};
    // The pipe was created with both ends inheritable; the child is to get only the write end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    // Errors go straight to this test's own error stream, so `output` holds standard output alone.
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // CreateProcessW may write into the command line, so it needs a modifiable buffer. The quotes
    // keep a path with spaces together.
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    // This process's copy must be closed before the reading below: while a write end is open,
    // ReadFile would wait for more instead of reporting the end.
    CloseHandle(writeEnd);
    Run run;
    if (started) {
        const DWORD start = GetTickCount();
        DWORD waited = WAIT_TIMEOUT;
        for (DWORD elapsed = 0; elapsed < kHandLimitMs; elapsed = GetTickCount() - start) {
            // Wakes for the process's end or for a message, whichever comes first. Messages must
            // be handled meanwhile, because the program acts on a window of this very thread. The
            // loop condition keeps `elapsed` below the limit, so the remaining time cannot
            // underflow.
            waited = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, kHandLimitMs - elapsed, QS_ALLINPUT);
            if (waited != WAIT_OBJECT_0 + 1) break;
            Pump();
        }
        DWORD status = 0;
        if (waited == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &status)) {
            run.status = static_cast<int>(status);
        } else {
            std::printf("   user-hand %ls did not end within %lu s; ended\n", arguments.c_str(),
                        static_cast<unsigned long>(kHandLimitMs / 1000));
            TerminateProcess(process.hProcess, 1);
            // Termination is asynchronous; the wait lets the process's write end close before the
            // pipe is read.
            WaitForSingleObject(process.hProcess, 10000);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0) run.output.append(buffer, read);
        // Line ends become a plain "\n", as the expected texts have them.
        std::erase(run.output, '\r');
    }
    CloseHandle(readEnd);
    // What the input caused reaches the window after user-hand has ended.
    PumpFor(300);
    return run;
}

// Left, top, width and height: a window at 120, 90 of 420 x 320 gives "120 90 420 320".
std::string RectText(const RECT& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
           std::to_string(r.bottom - r.top);
}

// The colour of a 24-bit BMP file's pixel (x, y from the top-left); its size in `w`, `h`.
COLORREF BmpPixel(const std::string& path, LONG x, LONG y, LONG& w, LONG& h) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A missing or short file leaves `w` and `h` as the caller set them, here 0, so the size check
    // fails as well.
    if (bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return CLR_INVALID;
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    // Copied out because the byte buffer need not be aligned for these structures.
    std::memcpy(&file, bytes.data(), sizeof file);
    std::memcpy(&info, bytes.data() + sizeof file, sizeof info);
    w = info.biWidth;
    h = info.biHeight;
    // Rows are padded to a multiple of four bytes: a width of 421 takes 1263 bytes, stored as
    // 1264.
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
    // Rows are stored from the bottom up, so in a picture 320 high the top row is stored row 319.
    const size_t at = file.bfOffBits + static_cast<size_t>(h - 1 - y) * stride + static_cast<size_t>(x) * 3;
    if (info.biBitCount != 24 || file.bfType != 0x4D42 || at + 3 > bytes.size()) return CLR_INVALID;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    // The file holds blue, green, red; RGB takes them the other way round.
    return RGB(p[2], p[1], p[0]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: user_hand_test USER_HAND_EXE\n");
        return 2;
    }
    const std::string exeNarrow = argv[1];
    // Widens byte by byte, which keeps the path intact as long as it is ASCII.
    const std::wstring exe(exeNarrow.begin(), exeNarrow.end());
    const HWND window = ShowTarget();
    Check(window != nullptr, "target window");
    if (!window) return 1;
    // Lets the new window appear and paint before the first command looks for it.
    PumpFor(1000);
    const std::wstring title = L" --title \"Vardel hand target\"";

    // The expected status is 0 for a command carried out, 1 for a target that is not there and 2
    // for wrong arguments. The failing cases also expect an empty event list: nothing may reach
    // the window.
    struct Case {
        const char* what;
        std::wstring arguments;
        int status;
        std::vector<std::string> events;
        // The hold case asks for 400 ms and accepts 380, leaving room for the coarse steps of
        // message times. With 0 any duration passes.
        DWORD minHeldMs = 0;  // the primary button's last press lasted at least this
    };
    // The client points lie clear of the two controls, which occupy y 40 to 70; a click on the
    // button would reach the window as a command instead.
    const Case cases[] = {
        {"click at a client point", L"click" + title + L" --at 150 120", 0, {"down 150 120", "up 150 120"}},
        {"a right click", L"click" + title + L" --at 60 170 --right", 0, {"right-down 60 170", "right-up 60 170"}},
        {"a double click", L"click" + title + L" --at 300 200 --double", 0,
         {"down 300 200", "up 300 200", "double 300 200", "up 300 200"}},
        {"a hold", L"hold" + title + L" --at 90 210 --ms 400", 0, {"down 90 210", "up 90 210"}, 380},
        {"a key", L"key" + title + L" --vk END", 0, {"key 35"}},
        {"keys together", L"key" + title + L" --vk CONTROL 0", 0, {"key 17 ctrl", "key 48 ctrl"}},
        {"a posted message", L"post" + title + L" --message 0x419 --wparam 1 --lparam 0x203", 0, {"tray 1 515"}},
        {"a menu command", L"menu" + title + L" --path \"Options/Program options\"", 0, {"command 32771"}},
        {"a menu command right of the first", L"menu" + title + L" --path \"Help/About Vardel\"", 0, {"command 32774"}},
        {"a click on a control", L"click" + title + L" --control 1003", 0, {"command 1003"}},
        {"the class given", L"click" + title + L" --class VardelHandTarget --at 5 250", 0, {"down 5 250", "up 5 250"}},
        {"a menu item that is not there", L"menu" + title + L" --path \"Options/Nothing\" --timeout 1", 1, {}},
        {"a control that is not there", L"click" + title + L" --control 4242", 1, {}},
        {"a window that is not there", L"find --title \"No such window\" --timeout 0.5", 1, {}},
        {"a class that does not match", L"find" + title + L" --class Other --timeout 0.5", 1, {}},
        {"click without a target", L"click" + title, 2, {}},
        {"an unknown key", L"key" + title + L" --vk NOKEY", 2, {}},
        {"the close box's request", L"close" + title, 0, {"close"}},
    };
    for (const Case& c : cases) {
        SetForegroundWindow(window);
        // A click on the button moves the focus to it, and key messages would then go there
        // instead of to TargetProc.
        SetFocus(window);
        events.clear();
        const Run run = RunHand(exe, c.arguments);
        std::string seen;
        for (const std::string& e : events) seen += " [" + e + "]";
        if (c.minHeldMs > 0) seen += " held " + std::to_string(heldMs) + " ms";
        std::printf("   %s: status %d, events%s\n", c.what, run.status, seen.c_str());
        // The lists are compared whole, so an extra, missing or reordered event fails the case
        // too.
        Check(run.status == c.status && events == c.events && heldMs >= c.minHeldMs, c.what);
    }

    RECT outer{}, client{};
    // Measured, not taken from the creation size, because the client size depends on the system's
    // frame and menu heights.
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const Run found = RunHand(exe, L"find" + title);
    Check(found.status == 0 && found.output == RectText(outer) + "\n" + std::to_string(client.right) + " " +
                                                   std::to_string(client.bottom) + "\n",
          "find prints the window's rectangle and client size");

    const Run state = RunHand(exe, L"state" + title + L" --control 1003");
    Check(state.status == 0 && state.output == "visible normal not-topmost\n20 40 100 30 enabled visible AutoPlay\n",
          "state of the window and of a control");
    // The two flags keep the window where it is; without them the zeros would move and shrink it.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    const Run disabled = RunHand(exe, L"state" + title + L" --control 1009");
    Check(disabled.status == 0 && disabled.output == "visible normal topmost\n150 40 80 30 disabled visible display\n",
          "state of a top-most window and a disabled control");
    ShowWindow(window, SW_MINIMIZE);
    PumpFor(300);
    Check(RunHand(exe, L"state" + title).output == "visible minimised topmost\n", "state of a minimised window");
    // Restored before it is hidden, so the next state reads "hidden normal" and not "hidden
    // minimised".
    ShowWindow(window, SW_RESTORE);
    ShowWindow(window, SW_HIDE);
    // `state` must still find a hidden window, whereas `find` in the next check must not.
    Check(RunHand(exe, L"state" + title).output == "hidden normal topmost\n", "state of a hidden window");
    Check(RunHand(exe, L"find" + title + L" --timeout 0.5").status == 1, "a hidden window is not there for the hand");
    ShowWindow(window, SW_SHOW);
    // Undoes the earlier changes; the pumping that follows lets the window repaint before its
    // picture is taken.
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PumpFor(500);

    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    // GetTempPathW returns the folder with its trailing backslash, so the name is simply appended.
    const std::wstring shot = std::wstring(folder) + L"user-hand-shot.bmp";
    const Run shotRun = RunHand(exe, L"shot" + title + L" --out \"" + shot + L"\"");
    // Read again because the window has been minimised, restored and hidden since the first
    // reading.
    GetWindowRect(window, &outer);
    POINT clientOrigin{0, 0};
    ClientToScreen(window, &clientOrigin);
    LONG w = 0, h = 0;
    // The picture starts at the window's outer corner, so the client origin's offset is added.
    // Client point 300, 150 lies outside both controls and must show the painted colour.
    const COLORREF pixel = BmpPixel(std::string(shot.begin(), shot.end()), clientOrigin.x - outer.left + 300,
                                    clientOrigin.y - outer.top + 150, w, h);
    std::printf("   shot: status %d, %ld x %ld, client pixel %06lx\n", shotRun.status, w, h, static_cast<unsigned long>(pixel));
    Check(shotRun.status == 0 && w == outer.right - outer.left && h == outer.bottom - outer.top,
          "shot holds the window's rectangle");
    Check(pixel == kClientColour, "shot shows the window's own pixels");
    DeleteFileW(shot.c_str());

    // Destroys the window directly, since TargetProc only records a close request. Its menu bar
    // and child controls go with it.
    DestroyWindow(window);
    return vardel::wine_test::Finish("user hand");
}
