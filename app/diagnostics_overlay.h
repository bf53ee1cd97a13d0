#pragma once
// overlay.png of the diagnostics folder: the capture with the search zones of the anchor
// families drawn in thin lines, and each family's near miss framed in the family's
// colour with the count of its differing pixels above the frame.

#include <vector>

#include "locate/near_miss.h"
#include "image/cx_image.h"

namespace vardel {

struct OverlayZone {
    Rect rect;  // window coordinates, inclusive
    ColourRef colour;
};

// The family's colour in the overlay, also named in seen.json.
ColourRef FamilyColour(int32_t kind);
const char* FamilyColourName(int32_t kind);

// A copy of `capture` (24-bit) with the zones and the near misses drawn.
CxImage DrawOverlay(const CxImage& capture, const std::vector<OverlayZone>& zones,
                    const std::vector<AnchorNearMiss>& misses);

}  // namespace vardel
