#pragma once
// The practice game's browser look zooms its page as Chromium does: the page is drawn
// at the display's scale (its pixels an inch over 96) times the zoom, which Ctrl+0 sets
// to 100 per cent and Ctrl+minus and Ctrl+plus move a step along Chromium's steps. At 120
// pixels an inch and 80 per cent, one page pixel is one screen pixel again.

#include <cstdint>

#include "image/types.h"
#include "image/cx_image.h"

namespace vardel::practice {

// A scale as a fraction, exact for every step and display scale.
struct PageScale {
    int64_t numerator = 1;
    int64_t denominator = 1;
    bool IsOne() const { return numerator == denominator; }
};

class PageZoom {
public:
    void Reset();  // Ctrl+0
    void Out();    // Ctrl+minus; stays at the smallest step
    void In();     // Ctrl+plus; stays at the largest step
    // The zoom in whole per cent (rounded down).
    int Percent() const;
    // The page's scale on a display of `dpi` pixels an inch.
    PageScale ScaleAt(int dpi) const;

private:
    int step_ = kHundredPercentStep;
    static constexpr int kHundredPercentStep = 7;
};

// The page (24-bit) drawn at `scale`, each shown pixel taking the page pixel it lies on.
CxImage ScalePage(const CxImage& page, PageScale scale);
// The page pixel that a pixel of the scaled page shows.
Point PagePointAt(PageScale scale, Point shown);

}  // namespace vardel::practice
