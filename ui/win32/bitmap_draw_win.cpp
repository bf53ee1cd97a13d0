/*
 * Turns resource ids into owned bitmaps, reads their sizes and copies parts of them through a
 * temporary memory context.
 */
#include "ui/win32/bitmap_draw_win.h"

namespace vardel::win32 {

GdiBitmap LoadBitmapResource(HINSTANCE instance, int id) {
    // Zero sizes without LR_DEFAULTSIZE keep the resource's own size.
    return GdiBitmap{static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0))};
}

Size BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || GetObjectW(bitmap, sizeof info, &info) != sizeof info) return Size{0, 0};
    return Size{info.bmWidth, info.bmHeight};
}

bool CopyBitmap(HDC context, int32_t x, int32_t y, int32_t width, int32_t height, HBITMAP bitmap, int32_t fromX,
                int32_t fromY) {
    if (!bitmap) return false;
    const MemoryDc source(context);
    // Declared after source, so the bitmap is selected out before the memory context is deleted.
    const SelectedObject selected(source.get(), bitmap);
    return selected && BitBlt(context, x, y, width, height, source.get(), fromX, fromY, SRCCOPY);
}

}  // namespace vardel::win32
