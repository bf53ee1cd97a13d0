/*
 * Moves pixels between GDI bitmaps and CxImage, whose header, colour table and pixels serve
 * directly as the BITMAPINFO and bits that GDI expects. Device contexts and new bitmaps sit in
 * owners, so early returns release them.
 */
#include "platform/win32/bitmap_win.h"

#include <cstring>

namespace vardel::win32 {
namespace {

const BITMAPINFO* InfoOf(const CxImage& image) { return reinterpret_cast<const BITMAPINFO*>(image.Block()); }

}  // namespace

bool LoadFromBitmap(CxImage& image, HBITMAP bitmap, HPALETTE palette) {
    if (!image.Release() || !bitmap) return false;
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof info, &info) == 0) return false;
    // Depth is bits per pixel times planes: 4 planes of 1 bit make a 4-bit image.
    if (!image.Create(static_cast<uint32_t>(info.bmWidth), static_cast<uint32_t>(info.bmHeight),
                      static_cast<uint32_t>(info.bmBitsPixel) * info.bmPlanes)) {
        return false;
    }

    WindowDc screen(nullptr);
    if (!screen) {
        image.Release();
        return false;
    }
    HPALETTE oldPalette = nullptr;
    if (palette) {
        oldPalette = SelectPalette(screen.get(), palette, FALSE);
        RealizePalette(screen.get());
    }
    // GetDIBits fills the colour table of palette images in the block behind the header.
    const int rows = GetDIBits(screen.get(), bitmap, 0, image.Height(), image.PixelData(),
                               reinterpret_cast<BITMAPINFO*>(image.Block()), DIB_RGB_COLORS);
    // The old palette goes back before `screen` releases its context, which must not keep the
    // caller's palette selected.
    if (oldPalette) SelectPalette(screen.get(), oldPalette, FALSE);
    // Fewer rows than the height means a partial copy, which is thrown away rather than returned.
    if (rows != static_cast<int>(image.Height())) {
        image.Release();
        return false;
    }
    return true;
}

GdiBitmap ToBitmap(const CxImage& image, HDC context) {
    if (image.IsEmpty()) return GdiBitmap{};
    if (context) {
        return GdiBitmap{CreateDIBitmap(context, &InfoOf(image)->bmiHeader, CBM_INIT, image.PixelData(),
                                        InfoOf(image), DIB_RGB_COLORS)};
    }
    MemoryDc memory(nullptr);
    if (!memory) return GdiBitmap{};
    void* bits = nullptr;
    GdiBitmap section{CreateDIBSection(memory.get(), InfoOf(image), DIB_RGB_COLORS, &bits, nullptr, 0)};
    if (!section || !bits) return GdiBitmap{};
    // The section owns the memory behind `bits`, so it is written here and never freed separately.
    std::memcpy(bits, image.PixelData(), image.Header().sizeImage);
    GdiFlush();
    return section;
}

}  // namespace vardel::win32
