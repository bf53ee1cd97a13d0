#include "platform/win32/screen_capture_win.h"

#include <windows.h>

#include "platform/win32/bitmap_win.h"
#include "platform/win32/gdi_handles_win.h"

namespace vardel::win32 {

bool Win32ScreenCapture::Capture(const Rect& r, CxImage& out) {
    out.Release();
    if (r.IsInclusiveEmpty()) return false;
    const int width = r.InclusiveWidth();
    const int height = r.InclusiveHeight();

    const HWND desktop = GetDesktopWindow();
    WindowDc screen(desktop);
    if (!screen) return false;
    MemoryDc memory(screen.get());
    if (!memory) return false;
    GdiBitmap bitmap{CreateCompatibleBitmap(screen.get(), width, height)};
    if (!bitmap) return false;
    {
        // The bitmap must be deselected again before its pixels are read.
        SelectedObject selected(memory.get(), bitmap.get());
        if (!selected) return false;
        if (!BitBlt(memory.get(), 0, 0, width, height, screen.get(), r.left, r.top, SRCCOPY)) return false;
    }
    return LoadFromBitmap(out, bitmap.get());
}

}  // namespace vardel::win32
