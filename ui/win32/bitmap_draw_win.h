#pragma once
// Bitmaps from the program's resources, their sizes, and 1:1 copies of them into a device
// context. UI thread only.

#include <windows.h>

#include "image/types.h"
#include "platform/win32/gdi_handles_win.h"

namespace vardel::win32 {

// Bitmap resource `id` of `instance` as a device-dependent bitmap; empty when missing.
GdiBitmap LoadBitmapResource(HINSTANCE instance, int id);

// The bitmap's width and height; 0 x 0 for none.
Size BitmapSize(HBITMAP bitmap);

// Copies the width x height rectangle of `bitmap` at (fromX, fromY) to (x, y) of
// `context`. The bitmap must not be selected into another context. False on failure.
bool CopyBitmap(HDC context, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t fromX,
                int32_t fromY);

}  // namespace vardel::win32
