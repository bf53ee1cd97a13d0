#pragma once
// WindowHandle <-> HWND, and the owner of a loaded library.

#include <windows.h>

#include "platform/types.h"
#include "platform/win32/owned_handle_win.h"

namespace vardel::win32 {

inline HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window.value); }
inline WindowHandle FromHwnd(HWND window) { return WindowHandle{reinterpret_cast<uintptr_t>(window)}; }

using OwnedModule = OwnedHandle<HMODULE, &FreeLibrary>;

}  // namespace vardel::win32
