/*
 * Draws a bitmap with its white pixels left out, using a one-bit mask and XOR and AND copies
 * instead of an alpha channel. Draw passes the bitmap's own size to DrawStretched, which gets a
 * fresh mask from CreateMask for each drawing and composes the result in an off-screen copy of the
 * destination. The destination is written only by the last copy, so a failure before it leaves the
 * destination unchanged.
 */
#include "ui/win32/trans_bmp_win.h"

#include "ui/win32/bitmap_draw_win.h"

namespace vardel::win32 {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

}  // namespace

Size CTransBmp::GetSize() const { return BitmapSize(bitmap_.get()); }

GdiBitmap CTransBmp::CreateMask() const {
    const Size size = GetSize();
    if (size.width <= 0 || size.height <= 0) return GdiBitmap{};
    GdiBitmap mask{CreateBitmap(size.width, size.height, 1, 1, nullptr)};
    const MemoryDc source(nullptr);
    const MemoryDc target(nullptr);
    if (!mask || !source || !target) return GdiBitmap{};
    const SelectedObject sourceBitmap(source.get(), bitmap_.get());
    const SelectedObject targetBitmap(target.get(), mask.get());
    if (!sourceBitmap || !targetBitmap) return GdiBitmap{};
    // Colour to monochrome: pixels of the source's background colour become 1.
    SetBkColor(source.get(), kWhite);
    if (!BitBlt(target.get(), 0, 0, size.width, size.height, source.get(), 0, 0, SRCCOPY)) return GdiBitmap{};
    return mask;
}

bool CTransBmp::Draw(HDC context, int32_t x, int32_t y) const {
    const Size size = GetSize();
    return DrawStretched(context, x, y, size.width, size.height);
}

bool CTransBmp::DrawStretched(HDC context, int32_t x, int32_t y, int32_t width, int32_t height) const {
    const Size size = GetSize();
    if (width <= 0 || height <= 0 || size.width <= 0 || size.height <= 0) return false;
    // CreateMask has selected bitmap_ out again when it returns. A bitmap can be in only one
    // context at a time, so selecting it into picture has to come afterwards.
    const GdiBitmap mask = CreateMask();
    GdiBitmap work{CreateCompatibleBitmap(context, width, height)};
    const MemoryDc picture(context);
    const MemoryDc maskDc(context);
    const MemoryDc workDc(context);
    if (!mask || !work || !picture || !maskDc || !workDc) return false;
    const SelectedObject pictureBitmap(picture.get(), bitmap_.get());
    const SelectedObject maskBitmap(maskDc.get(), mask.get());
    const SelectedObject workBitmap(workDc.get(), work.get());
    if (!pictureBitmap || !maskBitmap || !workBitmap) return false;

    SetStretchBltMode(workDc.get(), HALFTONE);
    // HALFTONE stretching needs the brush origin set again after the mode is chosen.
    SetBrushOrgEx(workDc.get(), 0, 0, nullptr);
    // Monochrome to colour: 1 becomes the background colour (white keeps under AND),
    // 0 the text colour (black clears).
    SetBkColor(workDc.get(), kWhite);
    SetTextColor(workDc.get(), kBlack);
    // One byte traced through the three stretches: destination 0x50, picture 0xF0 and mask 0 go
    // 0xA0, 0x00, 0xF0, the picture; with white 0xFF and mask 1 it goes 0xAF, 0xAF, 0x50, the
    // destination.
    const auto stretch = [&](HDC source, DWORD operation) {
        return StretchBlt(workDc.get(), 0, 0, width, height, source, 0, 0, size.width, size.height, operation) != 0;
    };
    // dest ^ picture, & mask, ^ picture: the destination where the mask is 1 (white in
    // the picture), the picture everywhere else.
    return BitBlt(workDc.get(), 0, 0, width, height, context, x, y, SRCCOPY) && stretch(picture.get(), SRCINVERT) &&
           stretch(maskDc.get(), SRCAND) && stretch(picture.get(), SRCINVERT) &&
           BitBlt(context, x, y, width, height, workDc.get(), 0, 0, SRCCOPY);
}

}  // namespace vardel::win32
