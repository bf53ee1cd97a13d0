#pragma once
// Where Vardel's own window goes so that it does not cover the game: beside the game
// window, or beside the game within it, on the nearest side with room on the game's
// monitor work area, wholly inside that work area; with no room on any side, collapsed,
// in the corner of the work area where it covers the least of the game. Pure; rectangles
// are in screen coordinates, exclusive of right and bottom: our window's outer rectangle,
// the game window's drawn frame (WindowSystem::VisibleFrame), so that our window may lie
// over its invisible borders.

#include "image/types.h"

namespace vardel {

struct AsidePlacement {
    Rect rect;              // the window's new outer rectangle
    bool collapse = false;  // the window is to be collapsed (rect has the collapsed size)
};

// `own`: Vardel's window now; `collapsed`: its size when collapsed (its own size when it
// already is); `window`: the game window; `gameArea`: the part of it that shows the game
// (what recognition reads and clicks), inside `window`. Beside the whole window when the
// work area has room on one of its sides, else, as in a maximised window, beside the game
// area within the window; among the sides with room, the one needing the shortest move
// wins (ties: right, left, below, above), and the window keeps as much of its place along
// that side as the work area allows. With no room anywhere, collapsed in the corner that
// covers the least of the game area (ties: the one nearest the window).
AsidePlacement PlaceBesideGame(const Rect& own, Size collapsed, const Rect& window, const Rect& gameArea,
                               const Rect& workArea);

// Whether our window `own` is in the game's way: over the game window while the work area
// has room for it beside the window (the window holds little besides the game), else, as
// in a maximised window, over the game area within it.
bool InTheGamesWay(const Rect& own, const Rect& window, const Rect& gameArea, const Rect& workArea);

// The two rectangles share at least one pixel.
bool Overlaps(const Rect& a, const Rect& b);

}  // namespace vardel
