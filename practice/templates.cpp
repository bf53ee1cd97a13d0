/*
 * Builds the table that ties each reference bitmap's id to a sprite, a piece of that sprite and a
 * tolerance, and cuts the bitmaps from it on demand. The table is made once, on first use, from
 * hand-written rows followed by computed ones for packets and lawn patches. Lookups by id scan
 * that table, and a bitmap is cut by painting the whole sprite and cropping it. Because pieces are
 * kept in sprite coordinates, the same entry also tells where the bitmap's centre falls once the
 * sprite is drawn at some origin.
 */
#include "practice/templates.h"


#include "practice/layout.h"

namespace vardel::practice {
namespace {

// Width goes into right and height into bottom, so these are not edges: Piece(9, 7, 11, 11) covers
// columns 9 to 19 and rows 7 to 17.
constexpr Rect Piece(int32_t x, int32_t y, int32_t w, int32_t h) { return Rect{x, y, w, h}; }

// Lawn cell (column, row) patch at spot s, in lawn sprite coordinates.
Rect LawnPiece(int32_t column, int32_t row, int32_t spot) {
    // Negating the offset gives the anchor (8, -62), which puts the lawn sprite's corner at (0,
    // 0). Page coordinates and sprite coordinates then coincide, so the centre needs no further
    // shift.
    const Point centre = CellCentre(Point{-kLawnSpriteOffset.x, -kLawnSpriteOffset.y}, column, row);
    const Point at = PatchSpot(spot);
    return Piece(centre.x + at.x, centre.y + at.y, 11, 11);
}

// The piece of each packet look's plant picture that names the seed (packet coordinates).
constexpr Point kSeedPieces[kPacketLooks] = {{9, 15},  {24, 14}, {10, 14}, {17, 15}, {8, 15},  {8, 10},
                                             {9, 14},  {27, 16}, {24, 14}, {9, 10},  {9, 20},  {12, 12}};
// Template id of each packet look, in look order.
constexpr int kSeedIds[kPacketLooks] = {178, 179, 255, 180, 279, 181, 217, 225, 211, 228, 256, 257};

std::vector<TemplateSpec> Build() {
    std::vector<TemplateSpec> t = {
        // Anchors.
        {305, Sprite::BankDay, Piece(9, 7, 11, 11), 10},
        {157, Sprite::BankNight, Piece(9, 7, 11, 11), 10},
        {223, Sprite::BankChooseAdventure, Piece(9, 7, 11, 11), 10},
        {224, Sprite::BankChooseSurvival, Piece(9, 7, 11, 11), 10},
        {171, Sprite::TitleBadge, Piece(15, 15, 11, 11), 10},
        {173, Sprite::BarButtonA, Piece(0, 0, 12, 27), 25},
        {174, Sprite::BarButtonB, Piece(0, 0, 12, 27), 25},
        {208, Sprite::WoodSignA, Piece(15, 15, 11, 11), 10},
        {273, Sprite::WoodSignB, Piece(15, 15, 11, 11), 10},
        {213, Sprite::MenuBase, Piece(0, 0, 11, 11), 10},
        {220, Sprite::NoteCard, Piece(0, 0, 11, 11), 10},
        {226, Sprite::Notice, Piece(54, 38, 12, 4), 10},
        {275, Sprite::ScatterBoardA, Piece(25, 380, 11, 11), 10},
        {277, Sprite::ScatterBoardB, Piece(25, 380, 11, 11), 10},
        {998, Sprite::EndStripA, Piece(0, 2, 7, 23), 35},
        {997, Sprite::EndStripB, Piece(0, 2, 6, 25), 35},
        {996, Sprite::EndStripC, Piece(0, 2, 7, 25), 35},
        {988, Sprite::HomeIcon, Piece(0, 0, 23, 23), 25},
        // Screen positions.
        {172, Sprite::CaptionYellow, Piece(38, 7, 59, 9), 25},
        {175, Sprite::CaptionRed, Piece(38, 7, 59, 9), 25},
        {280, Sprite::DialogDay, Piece(71, 86, 11, 11), 25},
        {281, Sprite::DialogNight, Piece(71, 86, 11, 11), 25},
        {260, Sprite::AwardTile, Piece(0, 0, 11, 11), 25},
        {227, Sprite::Notice, Piece(80, 29, 35, 3), 25},
        {221, Sprite::NoteButtonA, Piece(0, 0, 7, 7), 25},
        {222, Sprite::NoteButtonB, Piece(0, 0, 7, 7), 25},
        {218, Sprite::StartButtonA, Piece(0, 0, 7, 7), 25},
        {219, Sprite::StartButtonB, Piece(0, 0, 7, 7), 25},
        {209, Sprite::WoodButtonA, Piece(0, 0, 6, 6), 25},
        {210, Sprite::WoodButtonB, Piece(0, 0, 6, 6), 25},
        {283, Sprite::SurvivalTabletA, Piece(10, 13, 41, 21), 25},
        {284, Sprite::SurvivalTabletB, Piece(10, 13, 41, 21), 25},
        {214, Sprite::AdventureTabletA, Piece(0, 0, 11, 11), 25},
        {215, Sprite::AdventureTabletB, Piece(0, 0, 11, 11), 25},
        {216, Sprite::SeedPanel, Piece(28, 6, 11, 11), 25},
        {262, Sprite::SunGlyph, Piece(2, 2, 11, 11), 25},
        {274, Sprite::RedPatch, Piece(2, 2, 11, 11), 25},
        {276, Sprite::Blade, Piece(2, 2, 11, 11), 25},
        // Board objects.
        {282, Sprite::PacketTaken, Piece(0, 0, 11, 11), 35},
        {176, Sprite::SunLarge0, Piece(6, 6, 9, 9), 50},
        {177, Sprite::SunLarge1, Piece(7, 7, 9, 9), 50},
        {212, Sprite::SunLarge2, Piece(4, 4, 9, 9), 50},
        {258, Sprite::SunSmall0, Piece(3, 3, 5, 5), 50},
        {259, Sprite::SunSmall1, Piece(3, 3, 5, 5), 50},
        {207, Sprite::TagPale, Piece(2, 2, 6, 9), 25},
        {261, Sprite::TagYellow, Piece(2, 2, 7, 9), 25},
    };
    // The look number indexes both arrays and the packet sprites, so all three must stay in the
    // same order: look 2 gives id 255, Packet2 and the piece at (10, 14).
    for (int32_t look = 0; look < kPacketLooks; ++look) {
        const Point at = kSeedPieces[look];
        t.push_back({kSeedIds[look], PacketSprite(look), Piece(at.x, at.y, 11, 11), 35});
    }
    // Lawn patches: day and night columns, rows 0 to 4 in id order, then the second spots.
    auto column = [&t](int firstId, Sprite lawn, int32_t col, int32_t spot, int32_t rows) {
        // Ids rise by one a row, so a first id of 182 with five rows takes 182 to 186. A new
        // column needs that whole run of ids free.
        for (int32_t row = 0; row < rows; ++row) t.push_back({firstId + row, lawn, LawnPiece(col, row, spot), 5});
    };
    // First ids are listed because they don't follow one step: after 202 comes 285.
    const int dayColumns[] = {182, 187, 192, 197, 202, 285, 290};
    const int dayColumnIndex[] = {0, 1, 2, 3, 4, 5, 6};
    for (size_t i = 0; i < 7; ++i) column(dayColumns[i], Sprite::LawnDay, dayColumnIndex[i], 0, 5);
    // Only three rows here, ids 263 to 265, since 266 begins the next run.
    column(263, Sprite::LawnDay, 0, 1, 3);
    column(266, Sprite::LawnDay, 2, 1, 5);
    // These two are added singly because their ids run against the rows: 271 is row 1 and 272 is
    // row 0.
    t.push_back({271, Sprite::LawnDay, LawnPiece(1, 1, 1), 5});
    t.push_back({272, Sprite::LawnDay, LawnPiece(1, 0, 1), 5});
    const int nightColumns[] = {229, 234, 239, 244, 249, 295, 300, 307};
    for (int32_t i = 0; i < 8; ++i) column(nightColumns[i], Sprite::LawnNight, i, 0, 5);
    return t;
}

}  // namespace

// The table is never changed after it is built, so references and pointers into it stay valid for
// later calls.
const std::vector<TemplateSpec>& TemplateTable() {
    static const std::vector<TemplateSpec> table = Build();
    return table;
}

int SeedTemplateId(int32_t look) { return kSeedIds[look]; }

// Scans from the front, as the table is in build order and not sorted by id. The result points
// into the shared table, so the caller must not free it; an unknown id gives null.
const TemplateSpec* FindTemplateSpec(int id) {
    for (const TemplateSpec& spec : TemplateTable())
        if (spec.id == id) return &spec;
    return nullptr;
}

// The sprite is painted afresh on each call and nothing is cached. The hand alters only the
// painting; the piece cut out is the same for every hand.
CxImage MakeTemplate(int id, ArtHand hand) {
    const TemplateSpec* spec = FindTemplateSpec(id);
    if (!spec) return CxImage{};
    return SpritePicture(spec->sprite, hand).Crop(spec->piece.left, spec->piece.top, spec->piece.right, spec->piece.bottom).ToImage();
}

// Halves are rounded down: an 11-pixel side adds 5, its exact middle pixel, while a 12-pixel side
// adds 6, the later of its two middle pixels. For id 305 at origin (0, 0) the centre is (14, 12).
Point TemplateCentre(const TemplateSpec& spec, Point origin) {
    return Point{origin.x + spec.piece.left + spec.piece.right / 2, origin.y + spec.piece.top + spec.piece.bottom / 2};
}

}  // namespace vardel::practice
