/*
 * Looks up top-level windows by caption and class and converts text between the system's wide
 * strings and narrow ones. WaitForWindow widens the query once, then repeats the whole search with
 * a pause between rounds until a window qualifies or the time is up.
 */
#include "target_window_win.h"

namespace vardel::user_hand {

std::wstring Widen(const std::string& text) {
    if (text.empty()) return {};
    // The first call only counts the characters and the second fills the string. With an explicit
    // length no terminator is counted.
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), n, nullptr, nullptr);
    return narrow;
}

HWND WaitForWindow(const WindowQuery& query) {
    const std::wstring title = Widen(query.title), windowClass = Widen(query.windowClass);
    const DWORD start = GetTickCount();
    const auto timeoutMs = static_cast<DWORD>(query.timeoutSeconds * 1000);
    for (;;) {
        const wchar_t* const className = windowClass.empty() ? nullptr : windowClass.c_str();
        for (HWND window = FindWindowExW(nullptr, nullptr, className, title.c_str()); window;
             window = FindWindowExW(nullptr, window, className, title.c_str())) {
            // A hidden match does not end the search: a visible window with the same caption may
            // follow it in Z-order.
            if (!query.visibleOnly || IsWindowVisible(window)) return window;
        }
        // Checked after a full search, so a timeout of 0 still looks once.
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Sleep(kPollMs);
    }
}

POINT ClientToScreenPoint(HWND window, POINT client) {
    ClientToScreen(window, &client);
    return client;
}

std::string Describe(const WindowQuery& query) {
    return "the window titled \"" + query.title + "\"" +
           (query.windowClass.empty() ? std::string() : " of class \"" + query.windowClass + "\"");
}

}  // namespace vardel::user_hand
