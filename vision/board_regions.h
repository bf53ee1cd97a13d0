#pragma once
// Where the lawn screen's detectors search and the end panel's numbers are read, around
// the anchor (x, y): window coordinates, inclusive rectangles. The capture kit cuts and
// checks its pieces in the same places.

#include "image/types.h"

namespace vardel {

// The seed selection panel's packets.
constexpr Rect SeedPanelRect(Point a) { return Rect{a.x + 3, a.y + 97, a.x + 300, a.y + 225}; }
// The seed bar's packets.
constexpr Rect SeedBarRect(Point a) { return Rect{a.x + 60, a.y - 7, a.x + 383, a.y + 59}; }
// The lawn and the seed bar's lower edge, where the marker from below is looked for.
constexpr Rect BelowMarkerRect(Point a) { return Rect{a.x - 1, a.y + 19, a.x + 511, a.y + 391}; }
// The lawn, where large suns are looked for.
constexpr Rect LawnSearchRect(Point a) { return Rect{a.x - 1, a.y + 69, a.x + 511, a.y + 391}; }
// The lawn's left strip, where small suns are looked for.
constexpr Rect SmallSunRect(Point a) { return Rect{a.x - 5, a.y + 66, a.x + 72, a.y + 389}; }
// Where the marker over the seed bar is looked for.
constexpr Rect LiftMarkerRect(Point a) { return Rect{a.x + 59, a.y + 55, a.x + 383, a.y + 107}; }

// The end panel's numbers: white on grey (the score) and on black (the tokens).
constexpr Rect EndScoreRect(Point a) { return Rect{a.x - 221, a.y - 172, a.x - 108, a.y - 149}; }
constexpr Rect EndTokensRect(Point a) { return Rect{a.x - 221, a.y - 151, a.x - 108, a.y - 128}; }
inline constexpr ColourRef kEndNumberInk = MakeColour(255, 255, 255);
inline constexpr ColourRef kEndScoreBackground = MakeColour(120, 120, 120);
inline constexpr ColourRef kEndTokensBackground = MakeColour(0, 0, 0);
inline constexpr int kEndNumberTolerance = 25;

}  // namespace vardel
