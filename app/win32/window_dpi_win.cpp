/*
 * Looks up the newer DPI functions of user32.dll by name at run time, so that the program still
 * starts on systems without them. Each lookup happens once, on first use, and stays in a
 * function-local static. A null pointer selects the fallback: the device context's resolution, or
 * no request at all.
 */
#include "app/win32/window_dpi_win.h"

#include "platform/win32/gdi_handles_win.h"

namespace vardel::win32 {
namespace {

// DIALOG_DPI_CHANGE_BEHAVIORS and DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS of the Windows 10
// SDK, which MinGW's headers may lack.
constexpr int kDialogDisableAll = 0x0001;                 // DDC_DISABLE_ALL
constexpr int kControlDisableFontAndRelayout = 0x0001 | 0x0002;  // DCDC_DISABLE_FONTUPDATE | DCDC_DISABLE_RELAYOUT

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using SetDialogDpiChangeBehaviorFunction = BOOL(WINAPI*)(HWND, int, int);
using SetDialogControlDpiChangeBehaviorFunction = BOOL(WINAPI*)(HWND, int, int);

template <typename Function>
Function User32Function(const char* name) {
    // Takes no reference on the module, so there is nothing to release.
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

}  // namespace

int WindowResolution(HWND window) {
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow) {
        // 0 means the call failed, for instance on an invalid window; the device context is asked
        // then.
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) return static_cast<int>(dpi);
    }
    const WindowDc screen(window);
    if (!screen) return kStandardResolution;
    return (GetDeviceCaps(screen.get(), LOGPIXELSX) + GetDeviceCaps(screen.get(), LOGPIXELSY)) / 2;
}

void KeepDialogLayoutOnDpiChange(HWND dialog) {
    static const auto forDialog = User32Function<SetDialogDpiChangeBehaviorFunction>("SetDialogDpiChangeBehavior");
    static const auto forControl =
        User32Function<SetDialogControlDpiChangeBehaviorFunction>("SetDialogControlDpiChangeBehavior");
    // A failed request leaves the system's re-layout, which the WM_DPICHANGED handler
    // undoes by placing everything again.
    if (forDialog) forDialog(dialog, kDialogDisableAll, kDialogDisableAll);
    if (!forControl) return;
    // Walks the direct children that exist now; a control created later is not covered, so call
    // this once the controls are there.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        forControl(child, kControlDisableFontAndRelayout, kControlDisableFontAndRelayout);
}

}  // namespace vardel::win32
