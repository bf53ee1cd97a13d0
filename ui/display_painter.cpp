/*
 * Executes a list of display steps in order on a black 24-bit surface and returns the finished
 * picture. Each step picks its source from the classifier's shared pictures or from the bitmap
 * source, then goes through one of two pixel loops: a plain offset copy for the skin, or a scaling
 * copy that skips white for the rest. Both clip to the surface before writing, since the pixel
 * writer does no bounds check of its own.
 */
#include "ui/display_painter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "vision/classifier.h"
#include "image/image_view.h"

namespace vardel {
namespace {

bool IsPureWhite(RgbQuad colour) { return colour.red == 255 && colour.green == 255 && colour.blue == 255; }

// A 24-bit picture written in top-down coordinates.
class Surface {
public:
    explicit Surface(Size size) {
        // A size without area leaves the image empty, so Width() is 0; PaintDisplay tests for
        // that.
        if (size.width <= 0 || size.height <= 0) return;
        if (image_.Create(static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height), 24) != nullptr) {
            // Clears whole rows including their padding, and multiplies as size_t so that a large
            // picture can't overflow 32 bits.
            std::memset(image_.PixelData(), 0, size_t{image_.RowStride()} * image_.Height());
        }
    }

    int32_t Width() const { return static_cast<int32_t>(image_.Width()); }
    int32_t Height() const { return static_cast<int32_t>(image_.Height()); }
    // (x, y) must lie inside the surface.
    void Put(int32_t x, int32_t y, RgbQuad colour) {
        // Rows are stored bottom-up: in a surface 100 high, y = 0 is stored row 99. Each pixel is
        // three bytes in the order blue, green, red.
        uint8_t* pixel = image_.RowPointer(static_cast<uint32_t>(Height() - 1 - y)) + size_t{3} * static_cast<size_t>(x);
        pixel[0] = colour.blue;
        pixel[1] = colour.green;
        pixel[2] = colour.red;
    }
    // Moves the picture out, so the surface must not be drawn on afterwards.
    CxImage Take() { return std::move(image_); }

    // The part of `target` that lies on the surface.
    Rect Clip(const Rect& target) const {
        // A target wholly outside yields right <= left or bottom <= top, and the callers' loops
        // then run zero times.
        return Rect{std::max(target.left, 0), std::max(target.top, 0), std::min(target.right, Width()),
                    std::min(target.bottom, Height())};
    }

private:
    CxImage image_;
};

int32_t WidthOf(const CxImage& image) { return static_cast<int32_t>(image.Width()); }
int32_t HeightOf(const CxImage& image) { return static_cast<int32_t>(image.Height()); }

void CopySkin(Surface& surface, const CxImage& skin, const Rect& target) {
    const Rect area = surface.Clip(target);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        // Measured from the unclipped target, so clipping its top or left edge doesn't shift the
        // skin. With a target at (0, 0), panel pixel (0, 0) reads skin pixel (8, 11).
        const int32_t skinY = kDisplaySkinOrigin.y + y - target.top;
        if (skinY < 0 || skinY >= HeightOf(skin)) continue;
        for (int32_t x = area.left; x < area.right; ++x) {
            const int32_t skinX = kDisplaySkinOrigin.x + x - target.left;
            if (skinX >= 0 && skinX < WidthOf(skin)) surface.Put(x, y, TopDownPixel(skin, skinX, skinY));
        }
    }
}

// `picture` scaled from its full size onto `target`, each target pixel taking the source
// pixel under its centre; pure white leaves the surface as it is.
void DrawTransparent(Surface& surface, const CxImage& picture, const Rect& target) {
    // The target's width and height are divisors below, and an empty picture has no pixel to read.
    if (picture.IsEmpty() || target.Width() <= 0 || target.Height() <= 0) return;
    const int64_t w = target.Width();
    const int64_t h = target.Height();
    const Rect area = surface.Clip(target);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        // Integer form of (offset + 0.5) * source / target. Five source rows on two target rows
        // give 1 * 5 / 4 = 1 and 3 * 5 / 4 = 3. As 2 * offset + 1 stays below 2 * h, the result
        // stays below the source height.
        const auto sourceY = static_cast<int32_t>((2 * (int64_t{y} - target.top) + 1) * HeightOf(picture) / (2 * h));
        for (int32_t x = area.left; x < area.right; ++x) {
            const auto sourceX = static_cast<int32_t>((2 * (int64_t{x} - target.left) + 1) * WidthOf(picture) / (2 * w));
            const RgbQuad colour = TopDownPixel(picture, sourceX, sourceY);
            // Each colour is taken from a single source pixel without blending, so the exact white
            // test still works after scaling.
            if (!IsPureWhite(colour)) surface.Put(x, y, colour);
        }
    }
}

// `picture` at its own size with its top-left corner at target's.
void DrawAtOwnSize(Surface& surface, const CxImage& picture, const Rect& target) {
    // Only the target's top-left corner counts. With equal source and target sizes the scaling
    // formula returns the offset itself, which makes this a 1:1 copy.
    DrawTransparent(surface, picture,
                    Rect{target.left, target.top, target.left + WidthOf(picture), target.top + HeightOf(picture)});
}

}  // namespace

CxImage PaintDisplay(const std::vector<DisplayDrawStep>& steps, Size client, TemplateSource& bitmaps) {
    Surface surface(client);
    // Covers both a client size without area and a failed image creation.
    if (surface.Width() == 0) return CxImage{};
    for (const DisplayDrawStep& step : steps) {
        switch (step.kind) {
            case DisplayDrawStep::Kind::Skin:
                CopySkin(surface, bitmaps.Get(kSkinBitmapId), step.target);
                break;
            case DisplayDrawStep::Kind::FlagSample:
                // A slot outside the sample array, such as the default -1, draws nothing.
                if (step.slot >= 0 && static_cast<size_t>(step.slot) < recognitionState.flagSamples.size()) {
                    DrawAtOwnSize(surface, recognitionState.flagSamples[static_cast<size_t>(step.slot)], step.target);
                }
                break;
            case DisplayDrawStep::Kind::BoardPicture:
                DrawTransparent(surface, recognitionState.boardPicture, step.target);
                break;
            case DisplayDrawStep::Kind::Marker:
                DrawAtOwnSize(surface, bitmaps.Get(kMarkerBitmapId), step.target);
                break;
        }
    }
    return surface.Take();
}

}  // namespace vardel
