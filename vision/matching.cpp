#include "vision/matching.h"

#include <algorithm>
#include <optional>

#include "locate/location_state.h"
#include "vision/capture.h"
#include "image/image_view.h"
#include "vision/template_scan.h"

namespace vardel {


namespace {

// The pixels of a search rectangle: a view straight into windowCapture when the
// rectangle lies inside it (no copy), else an owned grab.
class RegionPixels {
public:
    RegionPixels(const Platform& platform, WindowHandle sourceWindow, const Rect& rect) {
        if (rect.IsInclusiveEmpty()) return;
        if (recognitionState.searchMode == SearchMode::Fast && sourceWindow != platform.windows.DesktopWindow()) {
            NoteCaptureRead(rect);
            if (auto whole = TopDownView(locationState.windowCapture)) {
                view_ = SubView(*whole, rect);
                if (view_) return;
            }
        }
        owned_ = GrabRegion(platform, sourceWindow, rect);
        view_ = TopDownView(owned_);
    }

    // The 24-bit pixels, or nothing for an empty grab or a palette image.
    const std::optional<ImageView>& View() const { return view_; }
    // The pixels as an image, for the palette paths (grabs of palette images are owned).
    const CxImage& Image() const { return owned_; }
    bool IsEmpty() const { return !view_ && owned_.IsEmpty(); }

private:
    CxImage owned_;
    std::optional<ImageView> view_;
};

bool ColourWithin(RgbQuad pixel, ColourRef colour, int tolerance) {
    const auto within = [tolerance](int component, int key) {
        return component >= key - tolerance && component <= key + tolerance;
    };
    return within(pixel.red, RedOf(colour)) && within(pixel.green, GreenOf(colour)) &&
           within(pixel.blue, BlueOf(colour));
}

// Exact comparison of red, green and blue through the image buffers, for palette
// images; the first differing pixel abandons a candidate. A palette entry's reserved
// byte is not part of its colour.
std::optional<Point> ScanByPixel(const CxImage& region, const CxImage& tmpl) {
    const int32_t rw = static_cast<int32_t>(region.Width());
    const int32_t rh = static_cast<int32_t>(region.Height());
    const int32_t tw = static_cast<int32_t>(tmpl.Width());
    const int32_t th = static_cast<int32_t>(tmpl.Height());
    for (int32_t y = 0; y + th <= rh; ++y) {
        for (int32_t x = 0; x + tw <= rw; ++x) {
            bool same = true;
            for (int32_t ty = 0; ty < th && same; ++ty) {
                for (int32_t tx = 0; tx < tw && same; ++tx) {
                    same = ToColourRef(TopDownPixel(region, x + tx, y + ty)) == ToColourRef(TopDownPixel(tmpl, tx, ty));
                }
            }
            if (same) return Point{x, y};
        }
    }
    return std::nullopt;
}

// The shared frame of the two template searches: load, grab, scan, report the centre.
template <class Scan24>
bool SearchTemplate(const Platform& platform, WindowHandle sourceWindow, int templateId, const Rect& rect,
                    Point& centre, Scan24&& scan24) {
    CxImage reloaded;
    if (recognitionState.searchMode == SearchMode::Literal) reloaded = platform.templates.LoadFresh(templateId);
    const CxImage& tmpl = recognitionState.searchMode == SearchMode::Literal ? reloaded : platform.templates.Get(templateId);
    if (tmpl.IsEmpty() || rect.IsInclusiveEmpty()) return false;
    const RegionPixels region(platform, sourceWindow, rect);
    if (region.IsEmpty()) return false;

    std::optional<Point> topLeft;
    const auto tmplView = TopDownView(tmpl);
    if (region.View() && tmplView) {
        topLeft = scan24(*region.View(), *tmplView);
    } else {
        const CxImage regionImage = region.Image().IsEmpty() ? CropBitmap(locationState.windowCapture, rect) : region.Image();
        if (tmpl.Width() <= regionImage.Width() && tmpl.Height() <= regionImage.Height()) {
            topLeft = ScanByPixel(regionImage, tmpl);
        }
    }
    if (!topLeft) return false;
    centre = Point{rect.left + topLeft->x + static_cast<int32_t>(tmpl.Width()) / 2,
                   rect.top + topLeft->y + static_cast<int32_t>(tmpl.Height()) / 2};
    return true;
}

}  // namespace

CxImage LoadTemplate(const Platform& platform, int resourceId) { return platform.templates.Get(resourceId); }

bool FindTemplate(const Platform& platform, WindowHandle sourceWindow, int templateId, const Rect& rect,
                  Point& centre) {
    const int tolerance = recognitionState.matchTolerance;
    return SearchTemplate(platform, sourceWindow, templateId, rect, centre,
                          [tolerance](const ImageView& region, const ImageView& tmpl) {
                              const ScanKernel kernel =
                                  recognitionState.searchMode == SearchMode::Literal ? ScanKernel::Scalar : BestScanKernel();
                              return ScanTemplate(region, tmpl, tolerance, kernel);
                          });
}

bool FindTemplateLoose(const Platform& platform, WindowHandle sourceWindow, int templateId, const Rect& rect,
                       int allowancePercent, Point& centre) {
    const int tolerance = recognitionState.matchTolerance;
    return SearchTemplate(platform, sourceWindow, templateId, rect, centre,
                          [tolerance, allowancePercent](const ImageView& region, const ImageView& tmpl) {
                              // Double, then single precision, then truncation, as the budget
                              // has always been computed.
                              const auto budget = static_cast<int64_t>(static_cast<float>(
                                  allowancePercent / 100.0 * (double{1} * tmpl.width * tmpl.height)));
                              const ScanKernel kernel =
                                  recognitionState.searchMode == SearchMode::Literal ? ScanKernel::Scalar : BestScanKernel();
                              return ScanTemplateLoose(region, tmpl, tolerance, budget, kernel);
                          });
}

int CountColourPixels(const Platform& platform, WindowHandle sourceWindow, ColourRef colour, const Rect& rect,
                      int tolerance) {
    const RegionPixels region(platform, sourceWindow, rect);
    int count = 0;
    if (const auto& view = region.View()) {
        const uint8_t key[3] = {BlueOf(colour), GreenOf(colour), RedOf(colour)};
        const ScanKernel kernel = recognitionState.searchMode == SearchMode::Literal ? ScanKernel::Scalar : BestScanKernel();
        return static_cast<int>(CountColour(*view, key, tolerance, kernel));
    }
    const CxImage& image = region.Image();
    for (int32_t y = 0; y < static_cast<int32_t>(image.Height()); ++y) {
        for (int32_t x = 0; x < static_cast<int32_t>(image.Width()); ++x) {
            count += ColourWithin(image.PixelColour(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

bool FindColourPixel(const CxImage& bitmap, ColourRef colour, const Rect& rect, int mode, int direction,
                     bool inclusive, Point& found) {
    const int64_t w = bitmap.Width();
    const int64_t h = bitmap.Height();
    if (rect.left >= w || rect.top >= h) return false;
    found = kAbsentPoint;
    if ((mode != 0 && mode != 1) || (direction != 0 && direction != 1)) return false;

    const int64_t xEnd = std::min<int64_t>(w, int64_t{rect.right} + (inclusive ? 1 : 0));
    const int64_t yEnd = std::min<int64_t>(h, int64_t{rect.bottom} + (inclusive ? 1 : 0));
    const int64_t xBegin = rect.left;
    const int64_t yBegin = rect.top;
    // The exact test on palette images is the tolerance test at 0.
    const int tolerance = bitmap.HasPalette() ? 0 : recognitionState.matchTolerance;
    const auto matches = [&](int64_t x, int64_t y) {
        return ColourWithin(TopDownPixel(bitmap, static_cast<int32_t>(x), static_cast<int32_t>(y)), colour,
                            tolerance);
    };
    const auto report = [&](int64_t x, int64_t y) {
        found = Point{static_cast<int32_t>(x), static_cast<int32_t>(y)};
        return true;
    };

    if (mode == 0) {
        // Column by column, from the chosen side; within a column top to bottom.
        for (int64_t i = 0; i < xEnd - xBegin; ++i) {
            const int64_t x = direction == 0 ? xBegin + i : xEnd - 1 - i;
            for (int64_t y = yBegin; y < yEnd; ++y) {
                if (matches(x, y)) return report(x, y);
            }
        }
        return false;
    }
    for (int64_t i = 0; i < yEnd - yBegin; ++i) {
        const int64_t y = direction == 0 ? yBegin + i : yEnd - 1 - i;
        for (int64_t x = xBegin; x < xEnd; ++x) {
            if (matches(x, y)) return report(x, y);
        }
    }
    return false;
}

bool BinariseByColour(const CxImage& source, ColourRef key, ColourRef other, int tolerance, CxImage& result) {
    CxImage buffer = source;
    int count = 0;
    const int32_t w = static_cast<int32_t>(buffer.Width());
    const int32_t h = static_cast<int32_t>(buffer.Height());
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const bool within = ColourWithin(buffer.PixelColour(x, y), key, tolerance);
            count += within ? 1 : 0;
            buffer.SetPixelColour(x, y, within ? key : other);
        }
    }
    result = std::move(buffer);
    return count > 0;
}

}  // namespace vardel
