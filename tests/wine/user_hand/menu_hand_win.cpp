#include "menu_hand_win.h"

#include <optional>

#include "hand_input_win.h"
#include "screen_text_win.h"
#include "target_window_win.h"

namespace vardel::user_hand {
namespace {

constexpr wchar_t kPopupMenuClass[] = L"#32768";

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::wstring WithoutAmpersands(std::wstring text) {
    std::erase(text, L'&');
    return text;
}

// Polls `find` until it gives a rectangle or the time is up.
template <typename Find>
std::optional<RECT> WaitFor(DWORD timeoutMs, Find find) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (const std::optional<RECT> found = find()) return found;
        if (GetTickCount() - start >= timeoutMs) return std::nullopt;
        Sleep(kPollMs);
    }
}

// --- The menu's own rectangles ---

std::optional<UINT> ItemByText(HMENU menu, const std::wstring& text) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t item[256] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), item, 256, MF_BYPOSITION);
        if (WithoutAmpersands(item) == text) return static_cast<UINT>(i);
    }
    return std::nullopt;
}

std::string ChooseByItemRects(HWND window, HMENU bar, const std::vector<std::wstring>& path, DWORD timeoutMs) {
    HMENU menu = bar;
    for (size_t level = 0; level < path.size(); ++level) {
        const std::optional<UINT> index = ItemByText(menu, path[level]);
        if (!index) return "no menu item \"" + Narrow(path[level]) + "\"";
        // The bar's items belong to the window; a popup's are found by the system once it shows.
        const HWND owner = level == 0 ? window : nullptr;
        const std::optional<RECT> rect = WaitFor(timeoutMs, [&]() -> std::optional<RECT> {
            RECT r{};
            if (GetMenuItemRect(owner, menu, *index, &r) && r.right > r.left) return r;
            return std::nullopt;
        });
        if (!rect) return "menu item \"" + Narrow(path[level]) + "\" never showed";
        if (!Click(Centre(*rect), Button::Primary, false)) return "the cursor did not reach the menu item";
        menu = GetSubMenu(menu, static_cast<int>(*index));
    }
    return {};
}

// --- The texts on the screen ---

// The topmost visible popup menu window of the process.
std::optional<RECT> PopupMenuOf(DWORD process) {
    for (HWND popup = FindWindowExW(nullptr, nullptr, kPopupMenuClass, nullptr); popup;
         popup = FindWindowExW(nullptr, popup, kPopupMenuClass, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(popup, &owner);
        RECT r{};
        if (owner == process && IsWindowVisible(popup) && GetWindowRect(popup, &r)) return r;
    }
    return std::nullopt;
}

std::string ChooseByScreenText(HWND window, const std::vector<std::wstring>& path, DWORD timeoutMs) {
    RECT outer{};
    GetWindowRect(window, &outer);
    // The menu bar lies between the window's top edge and its client area.
    const RECT bar{outer.left, outer.top, outer.right, ClientToScreenPoint(window, POINT{0, 0}).y};
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    for (size_t level = 0; level < path.size(); ++level) {
        const std::optional<RECT> text = WaitFor(timeoutMs, [&]() -> std::optional<RECT> {
            if (level == 0) return FindMenuText(bar, path[0]);
            const std::optional<RECT> popup = PopupMenuOf(process);
            return popup ? FindMenuText(*popup, path[level]) : std::nullopt;
        });
        if (!text) return "menu item \"" + Narrow(path[level]) + "\" not seen on the screen";
        if (!Click(Centre(*text), Button::Primary, false)) return "the cursor did not reach the menu item";
    }
    return {};
}

}  // namespace

std::string ChooseMenuPath(HWND window, const std::vector<std::wstring>& path, DWORD timeoutMs) {
    if (path.empty()) return "an empty menu path";
    BringToFront(window);
    const HMENU bar = GetMenu(window);
    const std::string error = bar && GetMenuItemCount(bar) > 0 ? ChooseByItemRects(window, bar, path, timeoutMs)
                                                               : ChooseByScreenText(window, path, timeoutMs);
    // Menus left open would hold the window in their modal loop: cancel them as the shell
    // does (the window's default handling ends menu tracking).
    if (!error.empty()) PostMessageW(window, WM_CANCELMODE, 0, 0);
    return error;
}

}  // namespace vardel::user_hand
