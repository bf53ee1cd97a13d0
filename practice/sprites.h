#pragma once
// The practice game's pictures. Each sprite is painted in its own coordinates and looks
// the same wherever it is drawn, so a piece cut from a sprite (a reference bitmap) is
// found on the page exactly where the game drew that sprite.

#include <cstdint>

#include "practice/canvas.h"

namespace vardel::practice {

enum class Sprite : int32_t {
    LawnDay, LawnNight,
    BankDay, BankNight, BankChooseAdventure, BankChooseSurvival,
    Packet0, Packet1, Packet2, Packet3, Packet4, Packet5, Packet6, Packet7, Packet8, Packet9, Packet10, Packet11,
    PacketTaken,
    SunLarge0, SunLarge1, SunLarge2, SunSmall0, SunSmall1,
    TagPale, TagYellow, Gift,
    Plant0, Plant1, Plant2, Plant3, Plant4, Plant5, Plant6, Plant7, Plant8, Plant9, Plant10, Plant11,
    DialogDay, DialogNight, AwardTile, SunGlyph, RedPatch,
    SeedPanel, StartButtonA, StartButtonB,
    TitleBadge, CaptionYellow, CaptionRed,
    MenuBase, AdventureTabletA, AdventureTabletB, SurvivalTabletA, SurvivalTabletB,
    BarButtonA, BarButtonB,
    WoodSignA, WoodSignB, WoodButtonA, WoodButtonB,
    NoteCard, NoteButtonA, NoteButtonB,
    Notice,
    ScatterBoardA, ScatterBoardB, Blade, Pot,
    EndStripA, EndStripB, EndStripC,
    HomeIcon,
    // Moving things of the living lawn; no reference bitmap is cut from them.
    WalkerStep0, WalkerStep1, WalkerEating, CappedStep0, CappedStep1, CappedEating,
    Shot, SunTrail,
    Count
};

inline constexpr int32_t kPacketLooks = 12;
inline constexpr Sprite PacketSprite(int32_t look) { return static_cast<Sprite>(static_cast<int32_t>(Sprite::Packet0) + look); }
inline constexpr Sprite PlantSprite(int32_t look) { return static_cast<Sprite>(static_cast<int32_t>(Sprite::Plant0) + look); }

Size SpriteSize(Sprite sprite);
// Paints the sprite with its top-left corner at the pen's origin, in the pen's hand.
void DrawSprite(const Pen& pen, Sprite sprite);
// The sprite alone on a canvas of its size, in `hand` (the default hand's pictures are
// what the reference bitmaps are cut from).
Canvas SpritePicture(Sprite sprite, ArtHand hand = {});

// The lawn sprite's top-left corner relative to the lawn anchor, and the centre of cell
// (column, row) in page coordinates.
inline constexpr Point kLawnSpriteOffset{-8, 62};
Point CellCentre(Point lawnAnchor, int32_t column, int32_t row);
// Patch spot s (0..2) of a cell: the top-left corner of an 11 x 11 piece of bare grass that
// a plant in that cell covers, relative to the cell's centre.
Point PatchSpot(int32_t spot);

}  // namespace vardel::practice
