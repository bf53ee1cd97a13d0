#pragma once
// WindowHandle <-> HWND, and the owners of a loaded library and of a kernel object.

#include <windows.h>

#include "image/types.h"
#include "platform/owned.h"

namespace vardel::win32 {

inline HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window.value); }
inline WindowHandle FromHwnd(HWND window) { return WindowHandle{reinterpret_cast<uintptr_t>(window)}; }

using OwnedModule = Owned<HMODULE, &FreeLibrary>;
// A process, token or file handle (never INVALID_HANDLE_VALUE: a failed CreateFile is not owned).
using OwnedKernelHandle = Owned<HANDLE, &CloseHandle>;

}  // namespace vardel::win32
