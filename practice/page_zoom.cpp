/*
 * Moves a zoom along a table of fractions, joins it with the display's dpi and draws a page at the
 * resulting scale. ScaleAt makes the fraction that ScalePage and PagePointAt both take, and
 * ScalePage finds its source pixels through PagePointAt, so picture and mapped points agree.
 */
#include "practice/page_zoom.h"

#include <iterator>

namespace vardel::practice {
namespace {

// Chromium's zoom steps as fractions, smallest first: 25, 33, 50, 67, 75, 80, 90, 100,
// 110, 125, 150, 175, 200, 250, 300, 400 and 500 per cent.
constexpr PageScale kSteps[] = {{1, 4},   {1, 3}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {9, 10}, {1, 1}, {11, 10},
                                {5, 4},   {3, 2}, {7, 4}, {2, 1}, {5, 2}, {3, 1}, {4, 1}, {5, 1}};
constexpr int kLastStep = static_cast<int>(std::size(kSteps)) - 1;

}  // namespace

void PageZoom::Reset() { step_ = kHundredPercentStep; }
void PageZoom::Out() { step_ = step_ > 0 ? step_ - 1 : 0; }
void PageZoom::In() { step_ = step_ < kLastStep ? step_ + 1 : kLastStep; }

int PageZoom::Percent() const {
    // The division cuts: the step {2, 3} gives 200 / 3 = 66.
    return static_cast<int>(kSteps[step_].numerator * 100 / kSteps[step_].denominator);
}

PageScale PageZoom::ScaleAt(int dpi) const {
    // The fraction is not reduced: 4/5 at 120 dpi becomes 480/480, which IsOne still accepts.
    return PageScale{kSteps[step_].numerator * dpi, kSteps[step_].denominator * kDefaultDpi};
}

Point PagePointAt(PageScale scale, Point shown) {
    return Point{static_cast<int32_t>(shown.x * scale.denominator / scale.numerator),
                 static_cast<int32_t>(shown.y * scale.denominator / scale.numerator)};
}

CxImage ScalePage(const CxImage& page, PageScale scale) {
    if (scale.IsOne() || page.IsEmpty() || page.BitsPerPixel() != 24) return page;
    // Rounding down keeps the last pixel's source on the page: 848 at 2/3 is 565 wide, and pixel
    // 564 shows 846.
    const auto w = static_cast<uint32_t>(page.Width() * scale.numerator / scale.denominator);
    const auto h = static_cast<uint32_t>(page.Height() * scale.numerator / scale.denominator);
    CxImage scaled;
    if (w == 0 || h == 0 || !scaled.Create(w, h, 24)) return scaled;
    for (uint32_t y = 0; y < h; ++y) {
        // Rows are stored bottom-up: row h - 1 is the top.
        const Point fromRow = PagePointAt(scale, Point{0, static_cast<int32_t>(y)});
        const uint8_t* source = page.RowPointer(page.Height() - 1 - static_cast<uint32_t>(fromRow.y));
        uint8_t* target = scaled.RowPointer(h - 1 - y);
        for (uint32_t x = 0; x < w; ++x, target += 3) {
            const uint8_t* from = source + 3 * PagePointAt(scale, Point{static_cast<int32_t>(x), 0}).x;
            target[0] = from[0], target[1] = from[1], target[2] = from[2];
        }
    }
    return scaled;
}

}  // namespace vardel::practice
