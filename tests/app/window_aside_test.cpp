/*
 * Checks where our own window goes so that it leaves the game visible, and when it counts as being
 * in the way. PlaceBesideGame takes our rectangle, its collapsed size, the game's window, the game
 * area within it and the work area, and returns a rectangle plus a collapse flag. The tables cover
 * a window that shows only the game, then a maximised one where the game area decides.
 * InTheGamesWay and Overlaps are checked separately on fixed rectangles.
 */
#include "app/window_aside.h"

#include <gtest/gtest.h>

namespace vardel {
namespace {

constexpr Rect kWorkArea{0, 0, 1920, 1040};  // a 1920 x 1080 screen less a 40-pixel taskbar
constexpr Size kCollapsed{227, 96};

// Our full window is 227 x 328. Its width equals kCollapsed's, so collapsing only cuts the height
// from 328 to 96.
Rect OwnAt(int32_t left, int32_t top) { return Rect{left, top, left + 227, top + 328}; }

TEST(WindowAside, BesideTheGameOnTheNearestSideWithRoomElseCollapsedInTheLeastCoveringCorner) {
    // A side has room if the full window fits between the game and the work area's edge. For
    // "below, the shorter move", going right shifts 890 - 100 = 790 and going below 660 - 100 =
    // 560, so below wins. For "above when there is no room below", 800 + 328 = 1128 passes 1040,
    // so the top becomes 350 - 328 = 22.
    const struct {
        const char* name;
        Rect own;
        Rect game;
        AsidePlacement expected;
    } cases[] = {
        {"right of a game at the left", OwnAt(600, 100), {40, 30, 890, 660}, {OwnAt(890, 100), false}},
        {"below, the shorter move", OwnAt(100, 100), {40, 30, 890, 660}, {OwnAt(100, 660), false}},
        {"left of a game at the right", OwnAt(1100, 50), {1000, 30, 1850, 660}, {OwnAt(773, 50), false}},
        {"below a game as wide as the screen", OwnAt(500, 300), {10, 10, 1900, 700}, {OwnAt(500, 700), false}},
        {"above when there is no room below", OwnAt(500, 400), {10, 350, 1900, 800}, {OwnAt(500, 22), false}},
        {"the nearer of two sides", OwnAt(1250, 500), {600, 300, 1300, 800}, {OwnAt(1300, 500), false}},
        {"the nearer side, not the first tried", OwnAt(650, 250), {600, 300, 1300, 800}, {OwnAt(373, 250), false}},
        {"kept on the screen along the side", Rect{1800, -50, 2027, 278}, {0, 0, 1000, 700}, {OwnAt(1693, 700), false}},
        {"kept on the screen, right side", Rect{1100, -50, 1327, 278}, {0, 0, 1000, 900}, {OwnAt(1000, 0), false}},
        {"a corner that covers nothing", OwnAt(500, 400), {100, 100, 1900, 1000}, {{0, 0, 227, 96}, true}},
        {"the nearest of equally covering corners", OwnAt(1500, 700), kWorkArea, {{1693, 944, 1920, 1040}, true}},
    };
    for (const auto& c : cases) {
        // The whole window shows the game.
        const AsidePlacement placed = PlaceBesideGame(c.own, kCollapsed, c.game, c.game, kWorkArea);
        EXPECT_EQ(placed.rect, c.expected.rect) << c.name << ": " << placed.rect.left << "," << placed.rect.top;
        EXPECT_EQ(placed.collapse, c.expected.collapse) << c.name;
        // A collapsed window is exempt because every corner may cover part of the game, as when
        // the game fills the work area.
        if (!placed.collapse) {
            EXPECT_FALSE(Overlaps(placed.rect, c.game)) << c.name;
        }
    }
}

// A maximised browser reaches past the work area on every side: no side of it has room,
// so our window goes beside the game within it, and collapses only when the game leaves
// no room either.
TEST(WindowAside, InAMaximisedWindowBesideTheGameWithinIt) {
    constexpr Rect kMaximised{-8, -8, 1928, 1048};
    const struct {
        const char* name;
        Rect own;
        Rect gameArea;
        AsidePlacement expected;
    } cases[] = {
        {"right of the game", OwnAt(700, 300), {100, 150, 860, 750}, {OwnAt(860, 300), false}},
        {"below the game, the shorter move", OwnAt(300, 600), {100, 150, 860, 700}, {OwnAt(300, 700), false}},
        {"a game filling the screen: the corner it covers least", OwnAt(900, 500), {0, 60, 1900, 1040},
         {{1693, 0, 1920, 96}, true}},
    };
    // In the last case both bottom corners cover the game with all 96 rows. The top ones overlap
    // it by 96 - 60 = 36 rows, 227 pixels wide at the left but 1900 - 1693 = 207 at the right, so
    // top right wins.
    for (const auto& c : cases) {
        const AsidePlacement placed = PlaceBesideGame(c.own, kCollapsed, kMaximised, c.gameArea, kWorkArea);
        EXPECT_EQ(placed.rect, c.expected.rect) << c.name << ": " << placed.rect.left << "," << placed.rect.top;
        EXPECT_EQ(placed.collapse, c.expected.collapse) << c.name;
    }
}

TEST(WindowAside, InTheGamesWayOverTheWindowWhereThereIsRoomBesideItElseOverTheGame) {
    const Rect gameArea{100, 150, 860, 700};
    // A window with room beside it: anywhere over it is in the way.
    EXPECT_TRUE(InTheGamesWay(OwnAt(700, 650), Rect{40, 30, 900, 760}, gameArea, kWorkArea));
    // Our left edge, 1000, lies beyond the window's right edge, 900.
    EXPECT_FALSE(InTheGamesWay(OwnAt(1000, 650), Rect{40, 30, 900, 760}, gameArea, kWorkArea));
    // Maximised: only over the game.
    EXPECT_FALSE(InTheGamesWay(OwnAt(1500, 650), Rect{-8, -8, 1928, 1048}, gameArea, kWorkArea));
    // Covers the game from x 700 to 860 and y 650 to 700.
    EXPECT_TRUE(InTheGamesWay(OwnAt(700, 650), Rect{-8, -8, 1928, 1048}, gameArea, kWorkArea));
}

TEST(WindowAside, OverlapNeedsASharedPixel) {
    const Rect a{0, 0, 100, 100};
    // The two share exactly one pixel, (99, 99).
    EXPECT_TRUE(Overlaps(a, Rect{99, 99, 200, 200}));
    EXPECT_FALSE(Overlaps(a, Rect{100, 0, 200, 100}));  // right and bottom are exclusive
    EXPECT_FALSE(Overlaps(a, Rect{0, 100, 100, 200}));
}

}  // namespace
}  // namespace vardel
