#pragma once
// Port: a copy of screen pixels.

#include "platform/types.h"
#include "vision/cx_image.h"

namespace vardel {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Copies the inclusive screen rectangle into `out` as a 24-bit image of
    // InclusiveWidth() x InclusiveHeight() pixels. An `out` that already has that size
    // and depth keeps its storage (CxImage::CreateOrKeep), so a capture repeated at one
    // size allocates nothing. False (and `out` empty) when the rectangle is empty or the
    // copy failed. Parts off the screen read as black.
    virtual bool Capture(const Rect& inclusiveScreenRect, CxImage& out) = 0;
};

}  // namespace vardel
