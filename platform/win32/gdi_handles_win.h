#pragma once
// RAII owners for GDI acquire/release pairs. Each is non-copyable and movable and holds
// everything its release needs. UI thread only.

#include <windows.h>

#include <utility>

#include "platform/owned.h"

namespace vardel::win32 {

// GetDC / ReleaseDC(window, dc).
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(WindowDc&& other) noexcept
        : window_(other.window_), dc_(std::exchange(other.dc_, nullptr)) {}
    WindowDc& operator=(WindowDc&& other) noexcept {
        std::swap(window_, other.window_);
        std::swap(dc_, other.dc_);
        return *this;
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// CreateCompatibleDC / DeleteDC.
class MemoryDc : public Owned<HDC, &DeleteDC> {
public:
    explicit MemoryDc(HDC compatibleWith) : Owned(CreateCompatibleDC(compatibleWith)) {}
};

// SelectObject, and the old object selected back on release. Must be released before
// the selected object is deleted and before the DC is deleted (declare it after both).
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject() {
        if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
    }
    SelectedObject(SelectedObject&& other) noexcept
        : dc_(other.dc_), old_(std::exchange(other.old_, nullptr)) {}
    SelectedObject& operator=(SelectedObject&&) = delete;
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    explicit operator bool() const { return old_ != nullptr && old_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// A GDI object (bitmap, font, brush) owned by its holder: DeleteObject on release. It
// must not be selected into a device context then.
template <typename Handle>
using GdiObject = Owned<Handle, &DeleteObject>;

using GdiBitmap = GdiObject<HBITMAP>;
using GdiFont = GdiObject<HFONT>;

}  // namespace vardel::win32
