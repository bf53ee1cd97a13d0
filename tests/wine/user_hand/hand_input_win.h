#pragma once
// The user's hand: real input through SendInput on the real screen, as a mouse and a
// keyboard would give it. Points are screen coordinates.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace vardel::user_hand {

enum class Button { Primary, Secondary };

// Moves the cursor with one absolute move normalised to the virtual desktop. True when
// the cursor is then on the point.
bool MoveCursor(POINT screen);
// Moves there and clicks the button once, or twice within the double-click time. When
// something else moved the cursor off the point before the press, the hand moves there
// again, a few times at most; false (nothing pressed) when it never stayed.
bool Click(POINT screen, Button button, bool twice);
// Moves there as Click does, presses the primary button, keeps the mouse still for `ms`,
// releases.
bool Hold(POINT screen, DWORD ms);
// Presses the primary button at `from`, moves the mouse to `to` in small steps, as a hand
// would drag, and releases it there.
bool Drag(POINT from, POINT to);
// Presses the keys in order and releases them in reverse (so CONTROL 0 is Ctrl+0).
bool PressKeys(const std::vector<WORD>& keys);
// A key by its Windows name without "VK_" (END, RETURN, ESCAPE, TAB, CONTROL, F5, ...),
// or a letter or digit; any case.
std::optional<WORD> KeyByName(const std::string& name);

// Makes the window the foreground window, as a click on it would; true when it is.
bool BringToFront(HWND window);

}  // namespace vardel::user_hand
