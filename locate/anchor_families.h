#pragma once
// The anchor families a location pass searches for, and the zones it searches them in.
// Window coordinates, inclusive rectangles.

#include <span>
#include <vector>

#include "locate/game_area.h"
#include "image/types.h"

namespace vardel {

struct AnchorFamily {
    int32_t kind;
    std::vector<int> templates;  // tried in this order
    int tolerance;
};

// The frame anchor (kind 2): any of its strips, then its dark-bar and orange-rim
// confirmations.
const AnchorFamily& FrameAnchorFamily();
// The families after the frame anchor, in the order they are tried.
std::span<const AnchorFamily> OtherAnchorFamilies();
// "lawn", "end panel", ... for a kind 1 to 9.
const char* AnchorKindName(int32_t kind);

inline constexpr int32_t kFirstSearchZone = 1;
inline constexpr int32_t kLastSweepZone = 6;
inline constexpr int32_t kLocatedZone = 7;
// Zones 1 to 6 of a window w x h wide sweep it in turn (quadrants, then a middle column
// and row); zone 7 is the 50 x 50 box around the last match, searched while located.
Rect SearchZoneRect(int32_t zone, int32_t w, int32_t h, Point lastMatch);

}  // namespace vardel
