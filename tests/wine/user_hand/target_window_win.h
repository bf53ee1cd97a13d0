#pragma once
// Finding the window the user's hand acts on: a top-level window of any process, named by
// its exact caption and optionally its class, waited for until it exists (or shows).

#include <windows.h>

#include <string>

namespace vardel::user_hand {

// How often a hand that waits looks again, in milliseconds.
inline constexpr DWORD kPollMs = 100;

struct WindowQuery {
    std::string title;
    std::string windowClass;  // empty: any class
    double timeoutSeconds = 20;
    // Only a visible window counts: one still hidden after its creation is not there for
    // a user, so a hand never acts on it, nor does a script that waits for it go on early.
    bool visibleOnly = true;
};

// The first top-level window in Z-order that matches, polled until the timeout; null when
// none appeared.
HWND WaitForWindow(const WindowQuery& query);

// Command-line text (the ANSI code page, as argv holds it) and window text (UTF-8 for
// output) in and out of the system's wide strings.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

// A point of the window's client area on the screen.
POINT ClientToScreenPoint(HWND window, POINT client);

// The title, for messages: "the window titled "..."".
std::string Describe(const WindowQuery& query);

}  // namespace vardel::user_hand
