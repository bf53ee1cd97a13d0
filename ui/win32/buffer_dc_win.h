#pragma once
// Flicker-free painting inside a window's WM_PAINT: everything drawn through get() lands
// in an off-screen bitmap of the client area's size, which the destructor copies to the
// window in one step before it ends the paint. UI thread only.

#include <windows.h>

#include <optional>

#include "platform/win32/gdi_handles_win.h"

namespace vardel::win32 {

// BeginPaint / EndPaint.
class PaintContext {
public:
    explicit PaintContext(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintContext() {
        if (dc_) EndPaint(window_, &paint_);
    }
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;

    HDC get() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

class CBufferDC {
public:
    explicit CBufferDC(HWND window);
    ~CBufferDC();
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    // The off-screen context; null when painting could not begin (nothing to draw then).
    HDC get() const { return selection_ ? buffer_.get() : nullptr; }
    const RECT& ClientRect() const { return client_; }

private:
    // Declared in the order of acquisition, so they are released in reverse: the
    // buffer's bitmap selected out before it is deleted, the paint ended last.
    PaintContext paint_;
    RECT client_{};
    MemoryDc buffer_;
    GdiBitmap bitmap_;
    std::optional<SelectedObject> selection_;
};

}  // namespace vardel::win32
