/*
 * Tries places for our window around a rectangle and chooses by distance, then by how much of the
 * game is covered. PlaceBesideGame and InTheGamesWay both first ask BesideRect for room beside the
 * whole window, and must keep asking the same question: a window just placed beside the game is
 * then not reported as in its way again.
 */
#include "app/window_aside.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace vardel {
namespace {

Rect At(Point topLeft, Size size) { return Rect{topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y + size.height}; }

// The start of a span of `length` kept within [low, high), as near to `wanted` as it can.
int32_t Clamped(int32_t wanted, int32_t length, int32_t low, int32_t high) {
    // The low edge wins when the span is longer than the range: length 900 in [0, 800) gives
    // max(0, min(wanted, -100)) = 0. BesideRect then drops that candidate because its far edge
    // lies outside.
    return std::max(low, std::min(wanted, high - length));
}

int64_t SquaredDistance(Point a, Point b) {
    // Widened before subtracting, so that distant coordinates do not overflow 32 bits. The square
    // root is not needed, as distances are only compared.
    const int64_t dx = int64_t{a.x} - b.x;
    const int64_t dy = int64_t{a.y} - b.y;
    return dx * dx + dy * dy;
}

int64_t OverlapArea(const Rect& a, const Rect& b) {
    const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // Both extents must be positive: for rectangles apart in both directions, two negative ones
    // would multiply to a positive area. Rectangles that merely touch give 0.
    return w > 0 && h > 0 ? w * h : 0;
}

// The nearest place for `own` on a side of `rect`, wholly inside the work area and
// sharing no pixel with `rect`.
std::optional<Rect> BesideRect(const Rect& own, const Rect& rect, const Rect& workArea) {
    const Size size{own.Width(), own.Height()};
    const Point from{own.left, own.top};
    std::optional<Rect> best;
    const auto consider = [&](Rect candidate) {
        const bool inside = candidate.left >= workArea.left && candidate.top >= workArea.top &&
                            candidate.right <= workArea.right && candidate.bottom <= workArea.bottom;
        if (!inside || Overlaps(candidate, rect)) return;
        // The strict comparison keeps the first of equals, so the order of the four calls below is
        // the tie rule.
        if (!best || SquaredDistance(from, {candidate.left, candidate.top}) < SquaredDistance(from, {best->left, best->top}))
            best = candidate;
    };
    const int32_t alongX = Clamped(own.left, size.width, workArea.left, workArea.right);
    const int32_t alongY = Clamped(own.top, size.height, workArea.top, workArea.bottom);
    consider(At({rect.right, alongY}, size));
    consider(At({rect.left - size.width, alongY}, size));
    consider(At({alongX, rect.bottom}, size));
    consider(At({alongX, rect.top - size.height}, size));
    return best;
}

}  // namespace

bool Overlaps(const Rect& a, const Rect& b) { return OverlapArea(a, b) > 0; }

bool InTheGamesWay(const Rect& own, const Rect& window, const Rect& gameArea, const Rect& workArea) {
    return BesideRect(own, window, workArea) ? Overlaps(own, window) : Overlaps(own, gameArea);
}

AsidePlacement PlaceBesideGame(const Rect& own, Size collapsed, const Rect& window, const Rect& gameArea,
                               const Rect& workArea) {
    if (auto beside = BesideRect(own, window, workArea)) return AsidePlacement{*beside, false};
    if (auto beside = BesideRect(own, gameArea, workArea)) return AsidePlacement{*beside, false};

    const Point from{own.left, own.top};
    AsidePlacement corner;
    // -1 means no corner taken yet. The first corner is therefore accepted without the tie test,
    // which reads corner.rect.
    int64_t leastCover = -1;
    for (const Point at : {Point{workArea.left, workArea.top}, Point{workArea.right - collapsed.width, workArea.top},
                           Point{workArea.left, workArea.bottom - collapsed.height},
                           Point{workArea.right - collapsed.width, workArea.bottom - collapsed.height}}) {
        const Rect candidate = At(at, collapsed);
        const int64_t cover = OverlapArea(candidate, gameArea);
        if (leastCover < 0 || cover < leastCover ||
            (cover == leastCover && SquaredDistance(from, at) < SquaredDistance(from, {corner.rect.left, corner.rect.top}))) {
            leastCover = cover;
            corner.rect = candidate;
        }
    }
    corner.collapse = true;
    return corner;
}

}  // namespace vardel
