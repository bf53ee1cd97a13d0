#pragma once
// Where the practice game puts things. Every screen has one anchor point, the centre of
// the picture by which the assistant recognises that screen, and everything else on the
// screen is placed at a fixed offset from it: the offsets are the ones the assistant's
// layout expects, so the game shows each element inside the region where it is looked
// for. Page coordinates: (0, 0) is the top-left pixel of the 848 x 600 page.

#include <array>

#include "image/types.h"

namespace vardel::practice {

inline constexpr int32_t kPageWidth = 848;
inline constexpr int32_t kPageHeight = 600;

// Anchors of the screens, in page coordinates.
inline constexpr Point kTitleAnchor{250, 250};      // purple badge; the caption sits below right
inline constexpr Point kMenuAnchor{330, 470};       // corner of the stone base; tablets above
inline constexpr Point kLawnAnchor{170, 96};        // left end of the seed bank
inline constexpr Point kBarButtonAnchor{380, 330};  // yellow bar at the left of the button
inline constexpr Point kWoodSignAnchor{300, 180};
inline constexpr Point kNoteAnchor{280, 170};
inline constexpr Point kNoticeAnchor{330, 320};
inline constexpr Point kScatterAnchor{300, 520};
inline constexpr Point kGameEndAnchor{560, 420};
// The end-of-level panel stands in the left third of the page.
inline constexpr Point kLevelEndAnchor{250, 420};

// Lawn geometry, relative to the lawn anchor: 9 columns of 55 pixels from x+15, 5 rows of
// 62 pixels from y+68.
inline constexpr int32_t kColumns = 9;
inline constexpr int32_t kRows = 5;
inline constexpr int32_t kCellWidth = 55;
inline constexpr int32_t kCellHeight = 62;
inline constexpr int32_t kLawnLeft = 15;
inline constexpr int32_t kLawnTop = 68;

// Seed bar: six slots from x+66, packets 46 x 60 at y-3.
inline constexpr int32_t kBarSlots = 6;
inline constexpr int32_t kBarSlotLeft = 66;
inline constexpr int32_t kBarSlotPitch = 52;
inline constexpr int32_t kBarSlotTop = -3;
inline constexpr int32_t kPacketWidth = 46;
inline constexpr int32_t kPacketHeight = 60;

// Seed selection panel: packets in two rows of six from (x+12, y+100), pitch 48 x 64.
inline constexpr int32_t kPanelPacketLeft = 12;
inline constexpr int32_t kPanelPacketTop = 100;
inline constexpr int32_t kPanelPitchX = 48;
inline constexpr int32_t kPanelPitchY = 64;

// Inclusive rectangles relative to an anchor (x, y): (left, top, right, bottom).
struct Offsets {
    int32_t left, top, right, bottom;
    constexpr Rect At(Point a) const { return Rect{a.x + left, a.y + top, a.x + right, a.y + bottom}; }
    constexpr bool Contains(Point a, Point p) const {
        return p.x >= a.x + left && p.x <= a.x + right && p.y >= a.y + top && p.y <= a.y + bottom;
    }
};

// The clickable boxes of the screens, each equal to the region the assistant clicks.
inline constexpr Offsets kCaptionBox{88, 25, 205, 42};        // title: start the game
inline constexpr Offsets kDialogButtonBox{139, 244, 248, 277}; // lawn: dialog's button
inline constexpr Offsets kAwardBox{130, 375, 140, 385};        // lawn: collect the award
inline constexpr Offsets kNoticeLineBox{7, -15, 148, -3};
inline constexpr Offsets kNoteButtonBox{139, 259, 248, 290};
inline constexpr Offsets kStartButtonBox{105, 355, 215, 385};
inline constexpr Offsets kWoodButtonBox{121, 290, 230, 320};
inline constexpr Offsets kSurvivalBox{-2, -187, 77, -146};
inline constexpr Offsets kAdventureBox{-3, -248, 95, -210};
inline constexpr Offsets kBladeBox{132, -350, 152, -330};
inline constexpr Offsets kSeedPanelMark{27, 70, 47, 90};
inline constexpr Offsets kSunGlyphBox{223, 306, 233, 316};
inline constexpr Offsets kRedPatchBox{168, 82, 188, 102};
// Yellow-bar button: the box right of the bar, around the bar's centre.
inline constexpr Offsets kBarButtonBox{-5, -9, 78, 11};
// End panels: the play-again strip, relative to the strip's anchor.
inline constexpr Offsets kPlayAgainBox{30, -12, 152, 15};
// Where the end panels' numbers are read.
inline constexpr Offsets kTokensBox{-221, -151, -108, -128};
inline constexpr Offsets kScoreBox{-221, -172, -108, -149};

// The drag of the scatter screen: from the blade to one of three pots.
inline constexpr Point kScatterSource{143, -341};
inline constexpr std::array<Point, 3> kScatterTargets{{{52, -192}, {159, -125}, {104, -64}}};
// The lawn cell into which a packet marked from below is dropped.
inline constexpr Point kDropPoint{258, 228};

constexpr Point Offset(Point a, Point d) { return Point{a.x + d.x, a.y + d.y}; }

}  // namespace vardel::practice
