#pragma once
// Waiting with a deadline in the Windows test programs: what a test waits for is polled,
// never assumed after a fixed sleep.

#include <windows.h>

#include <functional>

namespace vardel::wine_test {

// Polls the condition every 20 ms until it holds, for at most `ms`; false when it never did.
inline bool PollUntil(DWORD ms, const std::function<bool()>& condition) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start >= ms) return false;
        Sleep(20);
    }
}

// Asks for `window` in front until it is the foreground window, for at most `ms`.
inline bool BringToFront(HWND window, DWORD ms) {
    return PollUntil(ms, [window] {
        SetForegroundWindow(window);
        return GetForegroundWindow() == window;
    });
}

}  // namespace vardel::wine_test
