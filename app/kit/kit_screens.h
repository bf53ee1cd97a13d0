#pragma once
// What the capture kit cuts from each screen of the game: the screens a player brings up
// and captures, each with the anchor kind by which Vardel tells it, the pieces cut at the
// anchor and inside the screen's regions, and what it shows that the check expects. The
// places are Vardel's own layout (locate/ and vision/board_regions.h); the kit only says
// which piece comes from which screen.

#include <algorithm>
#include <string_view>
#include <vector>

#include "image/types.h"

namespace vardel::kit {

// What else a screen holds that the kit cuts or reads.
enum class Board {
    None,
    LawnDay,     // the day lawn, bare: its patches; suns and markers where pointed at
    LawnNight,   // the night lawn, likewise
    SeedPanel,   // the seed selection panel: the packets' pieces
    EndPanel,    // the end panel: its score and tokens, read and learnt
};

struct PositionPiece {
    int position;  // screen position, whose region the piece is cut inside
    int id;
};

struct KitScreen {
    std::string_view name;
    std::string_view words;  // what the player brings on screen before capturing it
    int anchorKind;
    std::vector<int> anchorIds;             // cut centred on the anchor
    std::vector<PositionPiece> positions;   // cut inside their regions
    std::vector<int> shows;                 // positions the check expects found (cut here or not)
    std::vector<int> mayShow;               // positions it may find or not (a dialog, an award)
    Board board = Board::None;
};

// Every screen, in the order a game shows them.
const std::vector<KitScreen>& KitScreens();
const KitScreen* FindKitScreen(std::string_view name);
// The screen from which a reference bitmap is cut, and nothing for an id the kit does not
// cut (the home icon, and ids that are not reference bitmaps).
const KitScreen* ScreenOfPiece(int id);
// Every reference bitmap id the kit cuts, ascending.
std::vector<int> KitPieceIds();

inline bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Pieces that are flat by nature (markers of one colour): the flat check passes them.
bool IsFlatByNature(int id);
// Pieces placed where the player points at one on a lawn: suns and markers.
bool IsPointedPiece(int id);
// Seed packet pieces, the veto of a taken packet included.
bool IsSeedPiece(int id);

// The board's places around the lawn anchor (window coordinates, inclusive rectangles).
inline constexpr int kPanelSlots = 12;
inline constexpr int kBarSlots = 6;
Rect PanelPacketRect(Point anchor, int slot);
Rect BarPacketRect(Point anchor, int slot);
// The 11 x 11 lawn patch of `id` (day or night); empty (right < left) for another id.
Rect LawnPatchRect(Point anchor, int id);
// Every lawn patch id of the day lawn or of the night lawn.
std::vector<int> LawnPatchIds(bool night);

}  // namespace vardel::kit
