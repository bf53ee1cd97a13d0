#pragma once
// Template matching and colour probes on the game window's capture (or the screen).
// Rectangles are inclusive. Window coordinates unless the source is the desktop window.
// Out points are written only on success. UI thread only.

#include "platform/platform.h"
#include "image/cx_image.h"
#include "vision/recognition_state.h"

namespace vardel {

// Writes recognitionState.matchTolerance: `tolerance` for the scope's life, then back to
// its resting 0.
class ToleranceScope {
public:
    explicit ToleranceScope(int tolerance) { recognitionState.matchTolerance = tolerance; }
    ~ToleranceScope() { recognitionState.matchTolerance = 0; }
    ToleranceScope(const ToleranceScope&) = delete;
    ToleranceScope& operator=(const ToleranceScope&) = delete;
};

// A copy of the reference bitmap; empty when there is no such resource.
CxImage LoadTemplate(const Platform& platform, int resourceId);

// The first match in reading order (topmost, then leftmost) of the template inside the
// rectangle of the source window; `centre` gets the match's centre
// (left + x + w / 2, top + y + h / 2). Palette images compare red, green and blue exactly.
bool FindTemplate(const Platform& platform, WindowHandle sourceWindow, int templateId, const Rect& rect,
                  Point& centre);

// As FindTemplate, but a candidate may hold up to trunc(allowancePercent% of w x h)
// differing pixels.
bool FindTemplateLoose(const Platform& platform, WindowHandle sourceWindow, int templateId, const Rect& rect,
                       int allowancePercent, Point& centre);

// Pixels whose red, green and blue each lie within `tolerance` of the colour.
int CountColourPixels(const Platform& platform, WindowHandle sourceWindow, ColourRef colour, const Rect& rect,
                      int tolerance);

// Probes `bitmap` (rows counted from its top) for the outermost pixel within
// matchTolerance of the colour. Columns left..min(W, right') - 1 and rows
// top..min(H, bottom') - 1 are scanned, where right', bottom' are right + 1, bottom + 1
// when `inclusive` is set. `found` is (-1, -1) unless a pixel is found, or untouched when
// left >= W or top >= H.
//   mode 0, direction 0: smallest x, then topmost;   mode 0, direction 1: largest x, then topmost;
//   mode 1, direction 0: first row from the top, its leftmost pixel;
//   mode 1, direction 1: first row from the bottom, its leftmost pixel.
bool FindColourPixel(const CxImage& bitmap, ColourRef colour, const Rect& rect, int mode, int direction,
                     bool inclusive, Point& found);

// Sets every pixel within `tolerance` of `key` to exactly `key`, every other pixel to
// `other`, and stores the result in `result` (which may be `source` itself). True when
// at least one pixel was within the tolerance.
bool BinariseByColour(const CxImage& source, ColourRef key, ColourRef other, int tolerance, CxImage& result);

}  // namespace vardel
