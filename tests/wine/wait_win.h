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

// PollUntil that dispatches this thread's waiting messages before each look, for a
// condition that the thread's own windows bring about (a step run from inside a modal
// loop, which does not pump while the step runs).
inline bool PollPumpingUntil(DWORD ms, const std::function<bool()>& condition) {
    return PollUntil(ms, [&condition] {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&message);
        return condition();
    });
}

// Asks for `window` in front until it is the foreground window, for at most `ms`.
inline bool BringToFront(HWND window, DWORD ms) {
    return PollUntil(ms, [window] {
        SetForegroundWindow(window);
        return GetForegroundWindow() == window;
    });
}

}  // namespace vardel::wine_test
