#pragma once
// A window's resolution and the dialog manager's re-layout on a resolution change, through
// functions loaded at run time: systems before Windows 10 (and Wine) lack some of them.
// UI thread only.

#include <windows.h>

namespace vardel::win32 {

inline constexpr int kStandardResolution = 96;

// The window's pixels an inch, (horizontal + vertical) / 2: its own DPI where the system
// tells it (GetDpiForWindow), else the screen's.
int WindowResolution(HWND window);

// Asks the dialog manager to leave the dialog's size, its controls' rectangles and their
// fonts as they are when the window's DPI changes; where the system has no such request,
// there is no automatic re-layout to stop.
void KeepDialogLayoutOnDpiChange(HWND dialog);

}  // namespace vardel::win32
