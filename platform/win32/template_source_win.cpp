/*
 * Loads a bitmap resource into a CxImage, handing back a released image on failure.
 */
#include "platform/win32/template_source_win.h"

#include "platform/win32/bitmap_win.h"
#include "platform/win32/gdi_handles_win.h"

namespace vardel::win32 {

CxImage Win32TemplateSource::LoadUncached(int resourceId) const {
    CxImage image;
    // MAKEINTRESOURCEW keeps 16 bits, so 65537 would otherwise load resource 1.
    if (resourceId <= 0 || resourceId > 0xFFFF) return image;
    // A section keeps the resource's own depth and colours.
    GdiBitmap bitmap{static_cast<HBITMAP>(
        LoadImageW(module_, MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))};
    if (!bitmap || !LoadFromBitmap(image, bitmap.get())) image.Release();
    return image;
}

}  // namespace vardel::win32
