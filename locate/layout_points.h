#pragma once
// Fixed points derived from the anchor by the layout, in window coordinates.
// Written on the UI thread by the layout; (0, 0) until the game area is first located.

#include "image/types.h"

namespace vardel {

extern Point scatterTargets[3];  // (x+52, y-192), (x+159, y-125), (x+104, y-64)
extern Point scatterSource;      // (x+143, y-341)
extern Point dropPoint;          // (x+258, y+228)

}  // namespace vardel
