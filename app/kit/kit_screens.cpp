/*
 * Holds the fixed tables that tie reference bitmap ids to the game's screens and answers lookups
 * on them. One table lists the screens with their anchor and position pieces, another the lawn
 * patches by cell, and two short lists the seed and pointed pieces; ScreenOfPiece and KitPieceIds
 * go through all of them. The rectangle functions turn a slot or a patch id into window
 * coordinates relative to an anchor. The screen and patch tables are built on first use and never
 * change afterwards.
 */
#include "app/kit/kit_screens.h"

#include <algorithm>
#include <set>

namespace vardel::kit {
namespace {

// These ids belong to no single entry of the screen table, so ScreenOfPiece and KitPieceIds must
// consult this list and the next one separately.
constexpr int kSeedIds[] = {178, 179, 180, 181, 211, 217, 225, 228, 255, 256, 257, 279, 282};
constexpr int kPointedIds[] = {176, 177, 212, 258, 259, 207, 261};

// A lawn patch: its cell and its spot in the cell.
struct PatchPlace {
    int id;
    int column;
    int row;
    // An index into kSpots.
    int spot;
    bool night;
};

// Columns of the day lawn (five rows each, spot 0), then the day's second spots, then the
// night's columns.
std::vector<PatchPlace> BuildPatches() {
    std::vector<PatchPlace> places;
    // Ids run down a column from firstId: column(187, 1, 0, 5, false) gives 187 to 191 for rows 0
    // to 4 of column 1.
    const auto column = [&places](int firstId, int col, int spot, int rows, bool night) {
        for (int row = 0; row < rows; ++row) places.push_back({firstId + row, col, row, spot, night});
    };
    const int dayColumns[] = {182, 187, 192, 197, 202, 285, 290};
    for (int col = 0; col < 7; ++col) column(dayColumns[col], col, 0, 5, false);
    column(263, 0, 1, 3, false);
    column(266, 2, 1, 5, false);
    // These two are listed singly because their ids run against the rows: 271 is row 1 and 272 is
    // row 0.
    places.push_back({271, 1, 1, 1, false});
    places.push_back({272, 1, 0, 1, false});
    const int nightColumns[] = {229, 234, 239, 244, 249, 295, 300, 307};
    for (int col = 0; col < 8; ++col) column(nightColumns[col], col, 0, 5, true);
    return places;
}

const std::vector<PatchPlace>& Patches() {
    static const std::vector<PatchPlace> places = BuildPatches();
    return places;
}

// Lawn cells: 9 columns of 55 pixels from x+15, 5 rows of 62 from y+68; a spot is the
// top-left corner of a patch relative to the cell's centre.
constexpr int32_t kLawnLeft = 15, kLawnTop = 68, kCellWidth = 55, kCellHeight = 62;
// Indexed by PatchPlace::spot. A patch covers 11 pixels each way, so spot 0 is centred on the
// cell's centre, while spot 1 lies left of it, reaching from -17 to -7, and does not overlap spot
// 0.
constexpr Point kSpots[] = {{-5, -5}, {-17, 3}, {6, -12}};

// Each row gives name, words, anchor kind, anchor ids, {position, id} pairs, positions shown,
// positions that may show, and the board, which is None when left out. Two rows may cut different
// ids at the same position, as title-a and title-b do with 172 and 175 at position 0, one for each
// look. An id should stand in one row only, because ScreenOfPiece returns the first that holds it.
std::vector<KitScreen> BuildScreens() {
    return {
        {"title-a", "the title screen, its caption in its first colour", 3, {171}, {{0, 172}}, {0}, {}},
        {"title-b", "the title screen, its caption in its second colour", 3, {}, {{0, 175}}, {0}, {}},
        {"menu-a", "the menu of play modes, the adventure tablet dark", 6, {213}, {{9, 283}, {10, 214}}, {9, 10}, {}},
        {"menu-b", "the menu of play modes, the adventure tablet light", 6, {}, {{9, 284}, {10, 215}}, {9, 10}, {}},
        {"note-a", "the note between levels, its button in its first colour", 7, {220}, {{4, 221}}, {4}, {}},
        {"note-b", "the note between levels, its button in its second colour", 7, {}, {{4, 222}}, {4}, {}},
        {"choose-seeds-adventure", "the seed panel in adventure, seeds picked until the start button shows", 1, {223},
         {{13, 216}, {5, 218}}, {5, 13}, {}, Board::SeedPanel},
        {"choose-seeds-survival", "the seed panel in survival, seeds picked until the start button shows", 1, {224},
         {{5, 219}}, {5, 13}, {}, Board::SeedPanel},
        {"lawn-day", "the day lawn at a level's start, nothing planted, no sun", 1, {305}, {{14, 262}}, {14}, {1, 2},
         Board::LawnDay},
        {"lawn-day-award", "the day lawn with a level's award on it", 1, {}, {{2, 260}}, {2, 14}, {1}},
        {"lawn-day-paused", "the day lawn paused, its dialog shown", 1, {}, {{1, 280}}, {1, 14}, {2}},
        {"lawn-night", "the night lawn at a level's start, nothing planted, no sun", 1, {157}, {{15, 274}}, {15}, {1, 2},
         Board::LawnNight},
        {"lawn-night-award", "the night lawn with a level's award on it", 1, {}, {}, {2, 15}, {1}},
        {"lawn-night-paused", "the night lawn paused, its dialog shown", 1, {}, {{1, 281}}, {1, 15}, {2}},
        {"level-end", "the panel at a level's end, its button reading continue", 2, {997}, {}, {8}, {}, Board::EndPanel},
        {"bar-button-a", "the new-seed screen, its yellow bar in its first shade", 4, {173}, {}, {7}, {}},
        {"bar-button-b", "the new-seed screen, its yellow bar in its second shade", 4, {174}, {}, {7}, {}},
        {"wood-sign-a", "the wooden sign of a level complete, in its first wood", 5, {208}, {{6, 209}}, {6}, {}},
        {"wood-sign-b", "the wooden sign of a level complete, in its second wood", 5, {273}, {{6, 210}}, {6}, {}},
        {"notice", "the notice with a line to click", 8, {226}, {{3, 227}}, {3}, {}},
        {"scatter-a", "the board where seeds are spread, before the blade is taken", 9, {275}, {{16, 276}}, {16}, {}},
        {"scatter-b", "the board where seeds are spread, its other look", 9, {277}, {}, {16}, {}},
        {"game-end-a", "the panel at a game's end, in its first look", 2, {998}, {}, {8}, {}, Board::EndPanel},
        {"game-end-b", "the panel at a game's end, in its second look", 2, {996}, {}, {8}, {}, Board::EndPanel},
    };
}

}  // namespace

const std::vector<KitScreen>& KitScreens() {
    // Built once and never modified, so the KitScreen pointers handed out by the lookups, such as
    // the one a Capture keeps, stay valid for the rest of the program.
    static const std::vector<KitScreen> screens = BuildScreens();
    return screens;
}

const KitScreen* FindKitScreen(std::string_view name) {
    for (const KitScreen& screen : KitScreens())
        if (screen.name == name) return &screen;
    return nullptr;
}

// Looks in the screen table first, then falls back on the kind of piece. Seed pieces go to the
// adventure panel although the survival screen shows a seed panel too, and pointed pieces go to
// the day lawn. A patch follows its night flag: 235, the second row of the night column starting
// at 234, gives lawn-night.
const KitScreen* ScreenOfPiece(int id) {
    for (const KitScreen& screen : KitScreens()) {
        if (Contains(screen.anchorIds, id)) return &screen;
        for (const PositionPiece& piece : screen.positions)
            if (piece.id == id) return &screen;
    }
    if (IsSeedPiece(id)) return FindKitScreen("choose-seeds-adventure");
    if (IsPointedPiece(id)) return FindKitScreen("lawn-day");
    for (const PatchPlace& place : Patches())
        if (place.id == id) return FindKitScreen(place.night ? "lawn-night" : "lawn-day");
    return nullptr;
}

std::vector<int> KitPieceIds() {
    // The set both drops ids met twice and gives the ascending order that the header promises; the
    // tables themselves are not sorted.
    std::set<int> ids(std::begin(kSeedIds), std::end(kSeedIds));
    ids.insert(std::begin(kPointedIds), std::end(kPointedIds));
    for (const PatchPlace& place : Patches()) ids.insert(place.id);
    for (const KitScreen& screen : KitScreens()) {
        ids.insert(screen.anchorIds.begin(), screen.anchorIds.end());
        for (const PositionPiece& piece : screen.positions) ids.insert(piece.id);
    }
    return {ids.begin(), ids.end()};
}

// Both ids are pointed pieces as well, so they pass IsPointedPiece too.
bool IsFlatByNature(int id) { return id == 207 || id == 261; }
bool IsPointedPiece(int id) { return std::find(std::begin(kPointedIds), std::end(kPointedIds), id) != std::end(kPointedIds); }
bool IsSeedPiece(int id) { return std::find(std::begin(kSeedIds), std::end(kSeedIds), id) != std::end(kSeedIds); }

// Six packets to a row, 48 pixels apart, with rows 64 apart. Slot 7 is the second packet of the
// second row: its left is a.x + 60 and its top a.y + 164. The slot is not checked, so callers keep
// it below kPanelSlots.
Rect PanelPacketRect(Point a, int slot) {
    const int32_t left = a.x + 12 + 48 * (slot % 6);
    const int32_t top = a.y + 100 + 64 * (slot / 6);
    return Rect{left, top, left + 45, top + 59};
}

// One row of packets 52 pixels apart, starting 3 pixels above the anchor; slot 2 runs from a.x +
// 170 to a.x + 215. With inclusive edges the size is 46 x 60, the same as a packet on the panel.
Rect BarPacketRect(Point a, int slot) {
    const int32_t left = a.x + 66 + 52 * slot;
    return Rect{left, a.y - 3, left + 45, a.y + 56};
}

// Goes from the cell's centre to the spot's corner. For id 187 (column 1, row 0, spot 0) and an
// anchor at 100,50 the centre is 100 + 15 + 55 + 27 = 197 and 50 + 68 + 31 = 149, so the patch
// runs from 192,144 to 202,154. Halving the cell sizes drops the fraction.
Rect LawnPatchRect(Point a, int id) {
    for (const PatchPlace& place : Patches()) {
        if (place.id != id) continue;
        const Point centre{a.x + kLawnLeft + place.column * kCellWidth + kCellWidth / 2,
                           a.y + kLawnTop + place.row * kCellHeight + kCellHeight / 2};
        const Point spot = kSpots[place.spot];
        // Adding 10, not 11, gives 11 pixels because the right and bottom edges belong to the
        // rectangle.
        return Rect{centre.x + spot.x, centre.y + spot.y, centre.x + spot.x + 10, centre.y + spot.y + 10};
    }
    return Rect{0, 0, -1, -1};
}

// The ids come in table order, column by column with the day's second spots last, not in ascending
// order.
std::vector<int> LawnPatchIds(bool night) {
    std::vector<int> ids;
    for (const PatchPlace& place : Patches())
        if (place.night == night) ids.push_back(place.id);
    return ids;
}

}  // namespace vardel::kit
