#pragma once
// Port: a copy of screen pixels.

#include "image/types.h"
#include "image/cx_image.h"

namespace vardel {

// What a capture shows where its rectangle lies off every screen (a maximised window
// reaches past the screen's edges; a window may hang off one): a colour that no reference
// bitmap matches at any tolerance recognition uses, so nothing is found there.
inline constexpr ColourRef kOffScreenColour = MakeColour(255, 0, 255);

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Copies the inclusive screen rectangle into `out` as a 24-bit image of
    // InclusiveWidth() x InclusiveHeight() pixels. An `out` that already has that size
    // and depth keeps its storage (CxImage::CreateOrKeep), so a capture repeated at one
    // size allocates nothing. False (and `out` empty) when the rectangle is empty or the
    // copy failed. The part on the screens is read, every pixel where it was; the parts
    // off every screen read as kOffScreenColour.
    virtual bool Capture(const Rect& inclusiveScreenRect, CxImage& out) = 0;
};

}  // namespace vardel
