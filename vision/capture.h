#pragma once
// Grabbing pixels: of the screen through the capture port, or cut from the latest copy
// of the game window. Every grab hands out a new image owned by the caller.
// UI thread only.

#include <optional>

#include "platform/platform.h"
#include "image/cx_image.h"

namespace vardel {

// recognitionState.captureReads: the part of the game window recognition depends on.
// Forget empties it, Note widens it to hold the rectangle (both write it).
const std::optional<Rect>& CaptureReads();
void ForgetCaptureReads();
void NoteCaptureRead(const Rect& inclusiveRect);

// The inclusive screen rectangle, as a 24-bit image; empty when the copy failed.
CxImage GrabScreen(ScreenCapture& screen, const Rect& inclusiveScreenRect);

// The inclusive rectangle of `source` (top-down coordinates) at the source's depth.
// Parts outside the source read as black (palette index 0). Empty for an empty source
// or an empty rectangle.
CxImage CropBitmap(const CxImage& source, const Rect& inclusiveRect);
// The same crop into `out`, which keeps its storage when it already has the crop's size
// and depth (a picture grabbed every tick allocates once).
void CropBitmapInto(const CxImage& source, const Rect& inclusiveRect, CxImage& out);

// GrabScreen when `sourceWindow` is the desktop window (the rectangle is in screen
// coordinates), else a crop of locationState.windowCapture (window coordinates).
CxImage GrabRegion(const Platform& platform, WindowHandle sourceWindow, const Rect& inclusiveRect);

Size BitmapSize(const CxImage& image);

}  // namespace vardel
