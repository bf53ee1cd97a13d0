#pragma once
// Running practice.exe from a Windows test: start it, find its frame window, stop it.
// The frame is found once it shows; what it paints is the caller's to wait for.

#include <windows.h>

#include <string>

#include "check_win.h"
#include "read_text_win.h"
#include "wait_win.h"

namespace vardel::wine_test {

// A path as Wine hands it over (a Unix path) made into a Windows one on drive Z:.
inline std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

// The folder for the tests' files, without a trailing backslash.
inline std::string TempFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string dir = temp;
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    return dir;
}

class PracticeProcess {
public:
    PracticeProcess(const std::string& exe, const std::string& args, const wchar_t* frameClass) {
        std::string command = "\"" + exe + "\" " + args;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) {
            process_ = PROCESS_INFORMATION{};
            return;
        }
        // Shown only after its page child is made.
        if (!PollUntil(20000, [&] { return (frame_ = FindWindowW(frameClass, nullptr)) && IsWindowVisible(frame_); }))
            frame_ = nullptr;
    }
    ~PracticeProcess() {
        if (frame_) PostMessageW(frame_, WM_CLOSE, 0, 0);
        if (!process_.hProcess) return;
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    PracticeProcess(const PracticeProcess&) = delete;
    PracticeProcess& operator=(const PracticeProcess&) = delete;

    HWND Frame() const { return frame_; }

private:
    PROCESS_INFORMATION process_{};
    HWND frame_ = nullptr;
};

}  // namespace vardel::wine_test
