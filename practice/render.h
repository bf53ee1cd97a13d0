#pragma once
// Draws the practice game's page (848 x 600) for its current state, and records where it
// put each sprite so that tests know where every reference bitmap may show.

#include <vector>

#include "practice/canvas.h"
#include "practice/game.h"
#include "practice/sprites.h"

namespace vardel::practice {

struct Placement {
    Sprite sprite;
    Point origin;  // page coordinates of the sprite's top-left corner
};

struct Scene {
    Canvas page;
    std::vector<Placement> placed;
};

Scene Render(const Game& game);
// The same into `scene`, reusing its page's memory (for 30 frames a second): every screen
// paints the whole page first, so nothing of the scene's last picture stays.
void Render(const Game& game, Scene& scene);
// A window's next frame: draws the game into `next` and swaps it with `shown`, so that the
// two scenes keep their memory from frame to frame; returns the rectangle in which the new
// shown page differs from the one before (empty, right < left, when none does).
Rect RenderFrame(const Game& game, Scene& shown, Scene& next);

// Draws a number with the letter table's glyphs: entries firstEntry..lastEntry (1-based)
// are searched for each digit, left to right from `left`, top row at `top`; white ink.
// Another hand cuts the digits otherwise, in the same boxes, one blank column still on
// each side of a letter, so that the letter table no longer reads them.
void DrawTableNumber(Canvas& page, int32_t value, int32_t left, int32_t top, int firstEntry, int lastEntry,
                     ArtHand hand = {});

}  // namespace vardel::practice
