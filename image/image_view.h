#pragma once
// A borrowed, read-only, top-down view of 24-bit pixels: Row(0) is the top row of the
// picture, each row `width` pixels of blue, green, red. The viewed image must outlive it.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "image/types.h"
#include "image/cx_image.h"

namespace vardel {

struct ImageView {
    const uint8_t* topRow = nullptr;
    ptrdiff_t rowStep = 0;  // bytes from one row to the one below it (negative for bottom-up)
    int32_t width = 0;
    int32_t height = 0;

    const uint8_t* Row(int32_t r) const { return topRow + r * rowStep; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// Pixel (x, y) counted from the top of the picture, with the image's out-of-range rule.
inline RgbQuad TopDownPixel(const CxImage& image, int32_t x, int32_t y) {
    return image.PixelColour(x, static_cast<int32_t>(image.Height()) - 1 - y);
}

// The whole of a 24-bit image; nothing for an empty or palette image.
inline std::optional<ImageView> TopDownView(const CxImage& image) {
    if (image.IsEmpty() || image.HasPalette()) return std::nullopt;
    return ImageView{image.RowPointer(image.Height() - 1), -static_cast<ptrdiff_t>(image.RowStride()),
                     static_cast<int32_t>(image.Width()), static_cast<int32_t>(image.Height())};
}

// The inclusive rectangle of a view, in its top-down coordinates, when it lies wholly
// inside the view.
inline std::optional<ImageView> SubView(const ImageView& view, const Rect& r) {
    if (r.IsInclusiveEmpty() || r.left < 0 || r.top < 0 || r.right >= view.width || r.bottom >= view.height) {
        return std::nullopt;
    }
    return ImageView{view.Row(r.top) + ptrdiff_t{3} * r.left, view.rowStep, r.InclusiveWidth(), r.InclusiveHeight()};
}

}  // namespace vardel
