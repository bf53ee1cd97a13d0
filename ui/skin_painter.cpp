/*
 * Composes the main window's client area by copying whole pictures over one another: skin, then
 * display panel, then button faces. The panel's expanded state decides the picture's height, the
 * first skin row used and where the buttons go. The mouse state and each button's look together
 * select its face.
 */
#include "ui/skin_painter.h"

#include <algorithm>
#include <cstring>

#include "ui/display.h"

namespace vardel {
namespace {

// Copies `source` from its top-down row `sourceTop` on with its top-left corner at `at`
// of `target` (top-down), clipped to both; 24-bit pictures only.
void Blit(CxImage& target, const CxImage& source, Point at, int32_t sourceTop = 0) {
    // Rows are copied as raw bytes below, three per pixel, so any other depth would be misread.
    if (source.IsEmpty() || source.BitsPerPixel() != 24) return;
    const auto tw = static_cast<int32_t>(target.Width());
    const auto th = static_cast<int32_t>(target.Height());
    const auto sw = static_cast<int32_t>(source.Width());
    const auto sh = static_cast<int32_t>(source.Height());
    const int32_t x0 = std::max(at.x, 0);
    const int32_t x1 = std::min(at.x + sw, tw);
    // Without this, a negative width would become a huge byte count in memcpy.
    if (x0 >= x1) return;
    for (int32_t y = std::max(at.y, 0); y < th; ++y) {
        // With sourceTop 232 and at.y 0, target row 0 takes source row 232.
        const int32_t sy = y - at.y + sourceTop;
        if (sy < 0) continue;
        if (sy >= sh) break;
        // Both pictures are stored bottom-up, so each row is flipped with its own picture's
        // height.
        std::memcpy(target.RowPointer(static_cast<uint32_t>(th - 1 - y)) + size_t{3} * static_cast<size_t>(x0),
                    source.RowPointer(static_cast<uint32_t>(sh - 1 - sy)) + size_t{3} * static_cast<size_t>(x0 - at.x),
                    size_t{3} * static_cast<size_t>(x1 - x0));
    }
}

}  // namespace

int ButtonFaceId(const ButtonLook& look, bool over, bool held) {
    // The order matters: a disabled button under the mouse falls through to the highlighted face,
    // even while held.
    if (over && held && look.enabled) return look.faces.pressed;
    if (over) return look.faces.highlighted;
    if (!look.enabled) return look.faces.disabled;
    return look.faces.normal;
}

CxImage PaintSkinWindow(const SkinPanel& panel, const CxImage& displayPanel, ButtonPointer pointer,
                        TemplateSource& bitmaps) {
    const CxImage& skin = bitmaps.Get(kSkinBitmapId);
    CxImage picture;
    const bool expanded = panel.Expanded();
    // 328 rows while expanded, 328 - 232 = 96 while collapsed.
    const int32_t height = kSkinClientSize.height - (expanded ? 0 : kCollapseOffset);
    if (skin.IsEmpty() || !picture.Create(static_cast<uint32_t>(kSkinClientSize.width), static_cast<uint32_t>(height), 24))
        return CxImage{};
    std::memset(picture.PixelData(), 0, size_t{picture.RowStride()} * picture.Height());
    Blit(picture, skin, Point{0, 0}, expanded ? 0 : kCollapseOffset);
    if (expanded) Blit(picture, displayPanel, kDisplaySkinOrigin);
    for (SkinButton button : kSkinButtons) {
        const bool over = pointer.over == button;
        const Rect place = SkinButtonRect(button, expanded);
        // The held state counts only for the button under the mouse; the others keep their normal
        // or disabled face.
        Blit(picture, bitmaps.Get(ButtonFaceId(panel.Button(button), over, over && pointer.held)), Point{place.left, place.top});
    }
    return picture;
}

}  // namespace vardel
