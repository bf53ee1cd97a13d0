/*
 * Holds the fixed data of an anchor search: the reference pictures and tolerance of each family,
 * and the part of the window that each zone number covers.
 */
#include "locate/anchor_families.h"

#include "locate/game_screen.h"

namespace vardel {

const AnchorFamily& FrameAnchorFamily() {
    static const AnchorFamily frame{kEndPanelAnchor, {998, 997, 996}, 35};
    return frame;
}

std::span<const AnchorFamily> OtherAnchorFamilies() {
    // Array order is the order of trial, so moving an entry changes which family is tested first.
    // Static storage keeps the returned span valid after the call.
    static const AnchorFamily families[] = {
        {kLawnAnchor, {305, 157, 223, 224}, 10}, {kWoodButtonAAnchor, {220}, 10}, {kScatterAnchor, {275, 277}, 10},
        {kTextStripAnchor, {226}, 10},           {kModeMenuAnchor, {213}, 10},    {kWoodButtonBAnchor, {208, 273}, 10},
        {kTitleAnchor, {171}, 10},               {kYellowBarAnchor, {173, 174}, 25},
    };
    return families;
}

const char* AnchorKindName(int32_t kind) {
    switch (kind) {
        case kLawnAnchor: return "lawn";
        case kEndPanelAnchor: return "end panel";
        case kTitleAnchor: return "title";
        case kYellowBarAnchor: return "yellow bar";
        case kWoodButtonBAnchor: return "wood button B";
        case kModeMenuAnchor: return "mode menu";
        case kWoodButtonAAnchor: return "wood button A";
        case kTextStripAnchor: return "text strip";
        case kScatterAnchor: return "scatter";
        default: return "none";
    }
}

Rect SearchZoneRect(int32_t zone, int32_t w, int32_t h, Point lastMatch) {
    switch (zone) {
        case 1: return Rect{0, 0, w / 2, h / 2};
        case 2: return Rect{w / 2, 0, w, h / 2};
        case 3: return Rect{0, h / 2, w / 2, h};
        case 4: return Rect{w / 2, h / 2, w, h};
        // A picture lying across the border of two quadrants is whole in neither, so this band
        // straddles it: at w = 800 it spans x 370 to 430.
        case 5: return Rect{w / 2 - 30, 0, w / 2 + 30, h};
        case 6: return Rect{0, h / 2 - 30, w, h / 2 + 30};
        // Every number outside 1 to 6 lands here. The box is not clipped to the window.
        default:
            return Rect{lastMatch.x - kAnchorBoxHalf, lastMatch.y - kAnchorBoxHalf, lastMatch.x + kAnchorBoxHalf,
                        lastMatch.y + kAnchorBoxHalf};
    }
}

}  // namespace vardel
