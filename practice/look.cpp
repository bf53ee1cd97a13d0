/*
 * Changes a finished page picture in place to one of the other looks, and maps a point of the
 * shown picture back to the page. ApplyLook finds each pixel of the zoomed picture through
 * PagePoint, so a point mapped back names the very pixel that was copied there.
 */
#include "practice/look.h"

#include <utility>

namespace vardel::practice {
namespace {

constexpr int32_t kZoomNumerator = 5;
constexpr int32_t kZoomDenominator = 4;

}  // namespace

std::optional<Look> ParseLook(std::string_view name) {
    if (name == "plain") return Look::Plain;
    if (name == "zoomed") return Look::Zoomed;
    if (name == "recoloured") return Look::Recoloured;
    return std::nullopt;
}

Point PagePoint(Look look, Point shown) {
    if (look != Look::Zoomed) return shown;
    // Shown x 847 gives 847 * 4 / 5 = 677, so a point on the picture stays on the page.
    return Point{shown.x * kZoomDenominator / kZoomNumerator, shown.y * kZoomDenominator / kZoomNumerator};
}

void ApplyLook(Look look, CxImage& page) {
    if (page.IsEmpty() || page.BitsPerPixel() != 24) return;
    const uint32_t w = page.Width();
    const uint32_t h = page.Height();
    if (look == Look::Recoloured) {
        for (uint32_t row = 0; row < h; ++row) {
            uint8_t* p = page.RowPointer(row);
            for (uint32_t x = 0; x < w; ++x, p += 3) std::swap(p[0], p[2]);
        }
    } else if (look == Look::Zoomed) {
        // A second image, because a pixel's source lies above or left of it and would already be
        // overwritten in place.
        CxImage zoomed;
        if (!zoomed.Create(w, h, 24)) return;
        for (uint32_t y = 0; y < h; ++y) {
            for (uint32_t x = 0; x < w; ++x) {
                const Point from = PagePoint(look, Point{static_cast<int32_t>(x), static_cast<int32_t>(y)});
                // Rows are stored bottom-up: row h - 1 is the top.
                const uint8_t* src = page.RowPointer(h - 1 - static_cast<uint32_t>(from.y)) + 3 * from.x;
                uint8_t* dst = zoomed.RowPointer(h - 1 - y) + 3 * x;
                dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
            }
        }
        page = std::move(zoomed);
    }
}

}  // namespace vardel::practice
