#include "vision/capture.h"

#include <algorithm>
#include <cstring>

#include "locate/location_state.h"
#include "vision/recognition_state.h"

namespace vardel {

const std::optional<Rect>& CaptureReads() { return recognitionState.captureReads; }

void ForgetCaptureReads() { recognitionState.captureReads.reset(); }

void NoteCaptureRead(const Rect& r) {
    if (r.IsInclusiveEmpty()) return;
    std::optional<Rect>& reads = recognitionState.captureReads;
    reads = reads ? reads->Union(r) : r;
}

CxImage GrabScreen(ScreenCapture& screen, const Rect& inclusiveScreenRect) {
    CxImage image;
    if (inclusiveScreenRect.IsInclusiveEmpty() || !screen.Capture(inclusiveScreenRect, image)) image.Release();
    return image;
}

CxImage CropBitmap(const CxImage& source, const Rect& r) {
    CxImage crop;
    CropBitmapInto(source, r, crop);
    return crop;
}

void CropBitmapInto(const CxImage& source, const Rect& r, CxImage& crop) {
    if (source.IsEmpty() || r.IsInclusiveEmpty()) {
        crop.Release();
        return;
    }
    const auto width = static_cast<uint32_t>(int64_t{r.right} - r.left + 1);
    const auto height = static_cast<uint32_t>(int64_t{r.bottom} - r.top + 1);
    const bool kept = !crop.IsEmpty() && crop.Width() == width && crop.Height() == height &&
                      crop.BitsPerPixel() == source.BitsPerPixel();
    if (!crop.CreateOrKeep(width, height, source.BitsPerPixel())) return;
    // A kept crop's row padding is still clear, and a crop inside the source overwrites
    // every pixel.
    const bool inside = r.left >= 0 && r.top >= 0 && int64_t{r.right} < int64_t{source.Width()} &&
                        int64_t{r.bottom} < int64_t{source.Height()};
    if (!kept || !inside) std::memset(crop.PixelData(), 0, crop.Header().sizeImage);
    if (source.HasPalette()) {
        for (uint32_t i = 0; i < source.PaletteSize(); ++i) {
            crop.SetPaletteColour(static_cast<uint8_t>(i), source.PaletteColour(i));
        }
    }

    // Overlap of the rectangle with the source, in top-down source coordinates.
    const int32_t sw = static_cast<int32_t>(source.Width());
    const int32_t sh = static_cast<int32_t>(source.Height());
    const int32_t x0 = std::max(r.left, 0);
    const int32_t y0 = std::max(r.top, 0);
    const int32_t x1 = std::min(r.right, sw - 1);
    const int32_t y1 = std::min(r.bottom, sh - 1);
    if (x0 > x1 || y0 > y1) return;

    const int32_t ch = static_cast<int32_t>(height);
    for (int32_t y = y0; y <= y1; ++y) {
        const int32_t sourceRow = sh - 1 - y;
        const int32_t cropRow = ch - 1 - (y - r.top);
        if (source.BitsPerPixel() == 24) {
            std::memcpy(crop.RowPointer(static_cast<uint32_t>(cropRow)) + size_t{3} * (x0 - r.left),
                        source.RowPointer(static_cast<uint32_t>(sourceRow)) + size_t{3} * x0, size_t{3} * (x1 - x0 + 1));
            continue;
        }
        for (int32_t x = x0; x <= x1; ++x) {
            crop.SetPixelIndex(x - r.left, cropRow, source.PixelIndex(x, sourceRow));
        }
    }
}

CxImage GrabRegion(const Platform& platform, WindowHandle sourceWindow, const Rect& inclusiveRect) {
    if (sourceWindow == platform.windows.DesktopWindow()) return GrabScreen(platform.screen, inclusiveRect);
    NoteCaptureRead(inclusiveRect);
    return CropBitmap(locationState.windowCapture, inclusiveRect);
}

Size BitmapSize(const CxImage& image) {
    return Size{static_cast<int32_t>(image.Width()), static_cast<int32_t>(image.Height())};
}

}  // namespace vardel
