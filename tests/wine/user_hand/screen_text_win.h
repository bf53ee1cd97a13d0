#pragma once
// Reading a word off the screen the way menus draw it: dark text in the menu font on a
// light background. Finds where a text shows by comparing its ink with the screen's.

#include <windows.h>

#include <optional>
#include <string>

namespace vardel::user_hand {

// The screen rectangle of `text`'s ink inside `area` (screen coordinates), drawn in the
// system's menu font; nothing when it does not show there.
std::optional<RECT> FindMenuText(const RECT& area, const std::wstring& text);

}  // namespace vardel::user_hand
