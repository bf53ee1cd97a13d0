#pragma once
// Pieces of screenshots: cut, told flat, found, and chosen where a piece's spot is not
// fixed. Pictures are 24-bit; rectangles inclusive, in picture coordinates.

#include <optional>
#include <span>
#include <vector>

#include "image/cx_image.h"

namespace vardel::kit {

// The inclusive rectangle of the picture; empty when it does not lie wholly inside.
CxImage CutPiece(const CxImage& picture, const Rect& rect);
// Every pixel within a few steps of every other: a piece that would be found on any
// area of its colour.
bool IsFlat(const CxImage& piece);
// The top-left corner of the first match (topmost, then leftmost) of `piece` wholly inside
// `region` (clipped to the picture), each channel within `tolerance`, as Vardel searches.
std::optional<Point> FirstMatch(const CxImage& picture, const CxImage& piece, const Rect& region, int tolerance);

// Where a chosen piece may and may not be found: the first match in `region` of
// `picture` must lie wholly inside one of `allowed` (none: it must not be found there).
struct Exclusion {
    const CxImage* picture;
    Rect region;
    int tolerance;
    std::vector<Rect> allowed;
};

// The piece of `size` inside `area` of `picture` that no exclusion refuses, not flat
// (unless `flatAllowed`); the most varied candidates are tried first, or with
// `flatAllowed` the least varied. Nothing when every
// candidate is refused.
std::optional<Rect> ChoosePiece(const CxImage& picture, const Rect& area, Size size, std::span<const Exclusion> exclusions,
                                bool flatAllowed = false);

}  // namespace vardel::kit
