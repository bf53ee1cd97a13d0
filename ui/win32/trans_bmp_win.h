#pragma once
// A bitmap drawn with pure white (255, 255, 255) as the transparent colour: the
// destination shows through its white pixels, every other pixel (even 255, 255, 254) is
// drawn. UI thread only.

#include <windows.h>

#include "image/types.h"
#include "platform/win32/gdi_handles_win.h"

namespace vardel::win32 {

class CTransBmp {
public:
    CTransBmp() = default;
    explicit CTransBmp(GdiBitmap bitmap) : bitmap_(std::move(bitmap)) {}

    explicit operator bool() const { return static_cast<bool>(bitmap_); }
    Size GetSize() const;
    // A monochrome bitmap of the same size: 1 where the bitmap is pure white, else 0.
    GdiBitmap CreateMask() const;
    // At its own size with its top-left corner at (x, y) of `context`.
    bool Draw(HDC context, int32_t x, int32_t y) const;
    // Stretched to width x height with halftone stretching, both axes on their own.
    bool DrawStretched(HDC context, int32_t x, int32_t y, int32_t width, int32_t height) const;

private:
    GdiBitmap bitmap_;
};

}  // namespace vardel::win32
