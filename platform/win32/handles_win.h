#pragma once
// WindowHandle <-> HWND.

#include <windows.h>

#include "platform/types.h"

namespace vardel::win32 {

inline HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window.value); }
inline WindowHandle FromHwnd(HWND window) { return WindowHandle{reinterpret_cast<uintptr_t>(window)}; }

}  // namespace vardel::win32
