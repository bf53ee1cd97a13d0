#pragma once
// RAII owners for GDI acquire/release pairs. Each is non-copyable and movable and holds
// everything its release needs. UI thread only.

#include <windows.h>

#include <utility>

#include "platform/owned.h"

namespace vardel::win32 {

// GetDC / ReleaseDC(window, dc).
class WindowDc : public Owned<HDC, &ReleaseDC, HWND> {
public:
    explicit WindowDc(HWND window) : Owned(window, GetDC(window)) {}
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
