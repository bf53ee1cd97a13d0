// Windows test of the options dialog, driven as a user drives it: a second thread finds
// the dialog on screen and sends real mouse clicks at the centres of its controls (and
// keys), while the main thread runs the dialog modally over a small owner window. It
// checks what the controls show after each action, the settings file OK writes (beside
// this .exe), that Default then Cancel writes nothing, and that a settings file that
// cannot be written keeps the dialog open with a line saying so. Screenshots of the
// dialog go beside the .exe (options-dialog*.bmp). Exit status 0 when every check passed.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "check_win.h"
#include "read_text_win.h"
#include "wait_win.h"
#include "input/mouse_input.h"
#include "platform/win32/input_device_win.h"
#include "platform/win32/screen_capture_win.h"
#include "platform/win32/settings_file_win.h"
#include "practice/canvas.h"
#include "settings/settings.h"
#include "settings/win32/program_options_ids.h"
#include "settings/win32/program_options_win.h"
#include "tools/art_files.h"
#include "vision/capture.h"

namespace {

using namespace vardel;
using wine_test::Check;
using wine_test::ReadText;

// The file's lines without line ends, blank lines left out.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// Polls until the condition holds; false after 10 s (a dialog that never reacts).
bool WaitFor(const std::function<bool()>& condition) { return wine_test::PollUntil(10000, condition); }

std::string Text(HWND window) {
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The keyboard focus is on a control of `window` (in whichever thread runs it).
bool HasFocusInside(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus &&
           IsChild(window, info.hwndFocus);
}

// The user's hand and eyes: real input from its own thread, and what the dialog's
// windows show. It never calls the dialog's code.
class Hand {
public:
    // The dialog once it is on screen, or null.
    HWND FindDialog() {
        WaitFor([this] {
            dialog_ = FindWindowW(L"#32770", L"Program options");
            return dialog_ && IsWindowVisible(dialog_);
        });
        Sleep(200);  // let it paint before the first look
        return dialog_;
    }
    HWND Dialog() const { return dialog_; }
    HWND Control(int id) const { return GetDlgItem(dialog_, id); }

    void Click(int id) {
        RECT r{};
        GetWindowRect(Control(id), &r);
        MoveCursorAbsolute(input_, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Sleep(30);
        input_.SendMouseButton(MouseButton::Left, true);
        Sleep(30);
        input_.SendMouseButton(MouseButton::Left, false);
        Sleep(30);
    }
    void Press(uint16_t virtualKey) {
        const uint16_t key[] = {virtualKey};
        input_.SendChord(key);
    }
    // Types into the window with the keyboard focus, a character at a time.
    void Type(const std::string& text) const {
        for (const char c : text) {
            for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
                INPUT key{};
                key.type = INPUT_KEYBOARD;
                key.ki.wScan = static_cast<WORD>(static_cast<unsigned char>(c));
                key.ki.dwFlags = KEYEVENTF_UNICODE | up;
                SendInput(1, &key, sizeof key);
            }
        }
    }

    bool Checked(int id) const { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
    int PlayTime() const { return static_cast<int>(SendMessageW(Control(IDC_OPTIONS_PLAY_TIME), CB_GETCURSEL, 0, 0)); }
    std::string SpeedCaption() const { return Text(Control(IDC_OPTIONS_SPEED_GROUP)); }
    bool SoundControlsEnabled() const {
        return Enabled(IDC_OPTIONS_SOUND_FILE) && Enabled(IDC_OPTIONS_SOUND_TEST) && Enabled(IDC_OPTIONS_BROWSE);
    }
    bool SoundControlsDisabled() const {
        return !Enabled(IDC_OPTIONS_SOUND_FILE) && !Enabled(IDC_OPTIONS_SOUND_TEST) && !Enabled(IDC_OPTIONS_BROWSE);
    }

    // Waits for the dialog to close; closes it without the hand if a failed check left
    // it open, so that the run ends.
    void ExpectClosed(const char* what) {
        const bool closed = WaitFor([this] { return !IsWindow(dialog_); });
        Check(closed, what);
        if (!closed) PostMessageW(dialog_, WM_COMMAND, IDCANCEL, 0);
    }

    void Screenshot(const std::string& path) {
        RECT r{};
        GetWindowRect(dialog_, &r);
        const CxImage shot = GrabScreen(screen_, Rect{r.left, r.top, r.right - 1, r.bottom - 1});
        const std::vector<uint8_t> bmp = art::EncodeBmp(practice::Canvas::FromImage(shot));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()),
                                                    static_cast<std::streamsize>(bmp.size()));
        std::printf("   screenshot %s\n", path.c_str());
    }

private:
    win32::Win32InputDevice input_;
    win32::Win32ScreenCapture screen_;
    HWND dialog_ = nullptr;
};

// Cancels every dialog box of thread `thread` (the options dialog and a file dialog over it).
void CancelDialogs(DWORD thread) {
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM) {
            wchar_t name[16] = L"";
            GetClassNameW(window, name, 16);
            if (std::wstring(name) == L"#32770") PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        },
        0);
}

// Runs the dialog over `owner` while the hand plays `script` on it; RunProgramOptions' result.
// A script that ends (or gives up) with the dialog still open leaves it modal, so the hand
// then cancels it; a dialog that does not close within 10 s ends the program.
bool RunWithHand(HWND owner, HICON play, HICON folder, const std::function<void(Hand&)>& script) {
    std::atomic<bool> returned{false};
    const DWORD dialogThread = GetCurrentThreadId();
    std::thread user([&] {
        Hand hand;
        if (hand.FindDialog()) script(hand);
        else Check(false, "the dialog shows");
        if (WaitFor([&] { return returned.load(); })) return;
        Check(false, "the dialog closed when the hand was done; cancelling it");
        if (wine_test::PollUntil(10000, [&] {
                CancelDialogs(dialogThread);
                return returned.load();
            }))
            return;
        std::printf("FAIL the options dialog did not close within 10 s of its cancel; ending\n");
        std::fflush(stdout);
        ExitProcess(1);
    });
    const bool ok = win32::RunProgramOptions(GetModuleHandleW(nullptr), owner, play, folder);
    returned = true;
    user.join();
    return ok;
}

HWND ShowOwner() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"VardelOptionsOwner";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"VardelOptionsOwner", L"Vardel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                           nullptr, nullptr, windowClass.hInstance, nullptr);
}

// The file held open without sharing, as another program may hold it: nobody else can
// open it, whatever the file's permissions and the user's rights.
class LockedFile {
public:
    explicit LockedFile(const std::string& path)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~LockedFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    LockedFile(LockedFile&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    LockedFile& operator=(LockedFile&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

HICON Icon(int id) {
    // Shared: the system owns it, nothing to release.
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, LR_SHARED));
}

}  // namespace

int main() {
    win32::Win32SettingsFile file;
    const CConfig config(file);
    const std::string folder = file.ExecutableDirectory();
    DeleteFileA(config.path.c_str());

    const HWND owner = ShowOwner();
    const HICON play = Icon(133);
    const HICON browse = Icon(134);
    Check(owner && play && browse, "owner window and icons");

    // No file yet: OK writes every key afresh, in the writer's order.
    userSettings.playSpeed = 3, userSettings.alwaysHint = false, userSettings.minimizeToTray = true, userSettings.alwaysOnTop = true, userSettings.alwaysPlayAgain = true;
    userSettings.playTime = 2, userSettings.playSoundOnStart2 = true, userSettings.soundFile = "Quorin.wav", userSettings.adventure = false;
    const bool saved = RunWithHand(owner, play, browse, [&](Hand& hand) {
        hand.Screenshot(folder + "options-dialog.bmp");
        Check(hand.SpeedCaption() == "Play Speed        3  " && hand.PlayTime() == 2 &&
                  hand.Enabled(IDC_OPTIONS_PLAY_TIME) && hand.SoundControlsEnabled() &&
                  !hand.Checked(IDC_OPTIONS_ALWAYS_HINT) && hand.Checked(IDC_OPTIONS_SURVIVAL) &&
                  Text(hand.Control(IDC_OPTIONS_SOUND_FILE)) == "Quorin.wav",
              "the dialog opens showing the settings");
        hand.Click(IDC_OPTIONS_SPEED);
        hand.Press(VK_END);
        Check(WaitFor([&] { return hand.SpeedCaption() == "Play Speed        10  "; }),
              "the slider at the far right shows 10 in the caption");
        hand.Click(IDC_OPTIONS_ALWAYS_PLAY_AGAIN);
        Check(WaitFor([&] { return !hand.Enabled(IDC_OPTIONS_PLAY_TIME); }) && hand.PlayTime() == 6,
              "unchecking 'Always play again' disables the list on 'Never Stop'");
        hand.Click(IDC_OPTIONS_PLAY_SOUND);
        Check(WaitFor([&] { return hand.SoundControlsDisabled(); }),
              "unchecking 'Play sound on startup' disables the sound file and its buttons");
        hand.Click(IDC_OPTIONS_ADVENTURE);
        Check(WaitFor([&] { return hand.Checked(IDC_OPTIONS_ADVENTURE) && !hand.Checked(IDC_OPTIONS_SURVIVAL); }),
              "'Adventure' checked");
        hand.Click(IDOK);
        hand.ExpectClosed("OK closes the dialog");
    });
    Check(saved && userSettings.adventure, "OK reports the write and takes the settings");
    const std::vector<std::string> expected = {
        "[SPEED]",     "PlaySpeed:=10",
        "[GENERAL]",   "AlwaysHint:=0",        "MinimizeToTray:=1", "AlwaysOnTop:=1",
        "[AUTO-PLAY]", "AlwaysPlayAgain:=0",   "PlayTime:=6",
        "[SOUND]",     "PlaySoundOnStart2:=0", "SoundFile:=Quorin.wav",
        "[GAME]",      "adventure=1",
    };
    const std::string written = ReadText(config.path);
    std::printf("   %s:\n%s", config.path.c_str(), written.c_str());
    Check(Lines(written) == expected, "OK writes every key with its value in the file's order");

    // Browse, Default, then Cancel: nothing written, nothing changed.
    const std::string chosenSound = folder + "ding.wav";
    std::ofstream(chosenSound, std::ios::binary) << "RIFF";
    LoadSettings(file);
    const SettingsValues loaded = userSettings;
    const bool cancelledDefault = RunWithHand(owner, play, browse, [&](Hand& hand) {
        hand.Click(IDC_OPTIONS_PLAY_SOUND);
        Check(WaitFor([&] { return hand.SoundControlsEnabled(); }), "checking 'Play sound on startup' enables them");
        hand.Click(IDC_OPTIONS_BROWSE);
        HWND fileDialog = nullptr;
        Check(WaitFor([&] { return (fileDialog = FindWindowW(L"#32770", L"Open")) != nullptr; }) &&
                  WaitFor([&] { return HasFocusInside(fileDialog); }),
              "browse opens the file dialog");
        hand.Type(folder + "ding");
        hand.Press(VK_RETURN);
        const HWND soundFile = hand.Control(IDC_OPTIONS_SOUND_FILE);
        const bool shown = WaitFor([&] { return Text(soundFile) == chosenSound; });
        std::printf("   sound file box '%s'\n", Text(soundFile).c_str());
        Check(shown, "the chosen file shows as its full path, the default extension added");
        hand.Click(IDC_OPTIONS_DEFAULT);
        Check(WaitFor([&] { return hand.SpeedCaption() == "Play Speed        2  "; }) && hand.SoundControlsDisabled() &&
                  hand.Checked(IDC_OPTIONS_SURVIVAL) && !hand.Checked(IDC_OPTIONS_ADVENTURE) &&
                  hand.Enabled(IDC_OPTIONS_PLAY_TIME) && hand.PlayTime() == 6 && hand.Checked(IDC_OPTIONS_ALWAYS_HINT),
              "Default shows the default settings");
        hand.Click(IDCANCEL);
        hand.ExpectClosed("Cancel closes the dialog");
    });
    Check(!cancelledDefault && userSettings == loaded, "Cancel changes no setting");
    Check(ReadText(config.path) == written, "Default then Cancel leaves the file byte for byte");
    DeleteFileA(chosenSound.c_str());

    // A settings file that cannot be written: the dialog stays open and says so.
    const std::string failureLine = "Could not save the settings to " + config.path + ".";
    bool savedLocked = false;
    {
        const LockedFile lock(config.path);
        Check(static_cast<bool>(lock), "settings file locked");
        savedLocked = RunWithHand(owner, play, browse, [&](Hand& hand) {
            hand.Click(IDC_OPTIONS_SURVIVAL);
            hand.Click(IDOK);
            const HWND line = hand.Control(IDC_OPTIONS_SAVE_FAILED);
            Check(WaitFor([&] { return IsWindowVisible(line) != FALSE; }) && Text(line) == failureLine,
                  "a failed save shows its line in the dialog");
            RECT lineRect{}, client{};
            GetWindowRect(line, &lineRect);
            MapWindowPoints(nullptr, hand.Dialog(), reinterpret_cast<POINT*>(&lineRect), 2);
            GetClientRect(hand.Dialog(), &client);
            Check(lineRect.bottom <= client.bottom, "the dialog grew to hold the line");
            hand.Screenshot(folder + "options-dialog-save-failed.bmp");
            hand.Click(IDCANCEL);
            hand.ExpectClosed("Cancel closes the dialog after a failed save");
        });
    }
    Check(!savedLocked && userSettings.adventure, "a failed save changes no setting");
    Check(ReadText(config.path) == written, "the locked file is unchanged");
    DeleteFileA(config.path.c_str());

    DestroyWindow(owner);
    return wine_test::Finish("options dialog");
}
