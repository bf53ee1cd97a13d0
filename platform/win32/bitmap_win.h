#pragma once
// Conversions between platform bitmaps and CxImage. UI thread only.

#include <windows.h>

#include "platform/win32/gdi_handles_win.h"
#include "image/cx_image.h"

namespace vardel::win32 {

// Copies the bitmap's pixels into `image`: more than 8 bits a pixel become a 24-bit
// image, 8 bits or fewer a palette image with the bitmap's colour table. The bitmap must
// not be selected into a device context. False (image empty or undefined) on failure.
bool LoadFromBitmap(CxImage& image, HBITMAP bitmap, HPALETTE palette = nullptr);

// A new bitmap of the image: a device-independent section without a context, a bitmap
// compatible with `context` otherwise. Empty for an empty image or on failure.
GdiBitmap ToBitmap(const CxImage& image, HDC context = nullptr);

}  // namespace vardel::win32
