#pragma once
// Choosing a command from a window's menu bar with real clicks, as a user does.

#include <windows.h>

#include <string>
#include <vector>

namespace vardel::user_hand {

// Clicks path[0] on the window's menu bar, then path[1], ... in the popups that open.
// Items are found by their text, '&' ignored: by the menu's own item rectangles where
// the system answers for another process's menu (Windows), otherwise by reading the
// texts off the screen in the menu font (Wine keeps menus private to their process).
// Waits up to `timeoutMs` for each popup. Empty when done, else what went wrong.
std::string ChooseMenuPath(HWND window, const std::vector<std::wstring>& path, DWORD timeoutMs);

}  // namespace vardel::user_hand
