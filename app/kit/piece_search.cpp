/*
 * Chooses, cuts and finds small rectangles of a picture. ChoosePiece slides a frame of the asked
 * size over an area, ranks the positions by Spread, and returns the first that no exclusion
 * refuses; an exclusion is tested by running FirstMatch for the piece over the exclusion's own
 * picture. Rectangles are inclusive, hence the many "- 1" terms, and nothing is kept between
 * calls.
 */
#include "app/kit/piece_search.h"

#include <algorithm>
#include <array>

#include "image/image_view.h"
#include "vision/capture.h"
#include "vision/template_scan.h"

namespace vardel::kit {
namespace {

constexpr int kFlatSpread = 6;  // per channel, the largest difference within a flat piece

// The sum over the channels of each channel's spread of values across the rectangle.
int Spread(const CxImage& picture, const Rect& r) {
    // The bounds start inverted, so the first pixel sets both. Reds of 10 to 60, one green and
    // blues of 0 to 20 give 50 + 0 + 20 = 70.
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        for (int32_t x = r.left; x <= r.right; ++x) {
            const RgbQuad p = TopDownPixel(picture, x, y);
            const int values[3] = {p.red, p.green, p.blue};
            for (int c = 0; c < 3; ++c) {
                low[static_cast<size_t>(c)] = std::min(low[static_cast<size_t>(c)], values[c]);
                high[static_cast<size_t>(c)] = std::max(high[static_cast<size_t>(c)], values[c]);
            }
        }
    }
    return (high[0] - low[0]) + (high[1] - low[1]) + (high[2] - low[2]);
}

// Edges may touch: a rectangle lies inside itself.
bool Inside(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// A rectangle wholly outside comes out inverted: in a picture 100 wide, left 120 and right 130
// become 120 and 99, and ChoosePiece's loops then make no candidate.
Rect Clipped(const CxImage& picture, const Rect& r) {
    return Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, static_cast<int32_t>(picture.Width()) - 1),
                std::min(r.bottom, static_cast<int32_t>(picture.Height()) - 1)};
}

// Only the first match counts; later ones are not looked for. A piece not found is not refused,
// and with an empty `allowed` none_of is true, so a match anywhere in the region refuses it.
bool Refuses(const Exclusion& exclusion, const CxImage& piece) {
    const std::optional<Point> at = FirstMatch(*exclusion.picture, piece, exclusion.region, exclusion.tolerance);
    if (!at) return false;
    const Rect found{at->x, at->y, at->x + static_cast<int32_t>(piece.Width()) - 1,
                     at->y + static_cast<int32_t>(piece.Height()) - 1};
    return std::none_of(exclusion.allowed.begin(), exclusion.allowed.end(),
                        [&found](const Rect& box) { return Inside(box, found); });
}

}  // namespace

CxImage CutPiece(const CxImage& picture, const Rect& rect) {
    // Clipping changes every rectangle that reaches past the picture, so equality is the bounds
    // test.
    if (rect.IsInclusiveEmpty() || !(Clipped(picture, rect) == rect)) return CxImage{};
    return CropBitmap(picture, rect);
}

// Compares each pixel with the top-left one, so one pass is enough: with a first red of 100, reds
// 94 to 106 pass and 107 ends the scan. The piece must have at least one pixel.
bool IsFlat(const CxImage& piece) {
    const Rect whole{0, 0, static_cast<int32_t>(piece.Width()) - 1, static_cast<int32_t>(piece.Height()) - 1};
    const RgbQuad first = TopDownPixel(piece, 0, 0);
    for (int32_t y = 0; y <= whole.bottom; ++y) {
        for (int32_t x = 0; x <= whole.right; ++x) {
            const RgbQuad p = TopDownPixel(piece, x, y);
            if (std::abs(p.red - first.red) > kFlatSpread || std::abs(p.green - first.green) > kFlatSpread ||
                std::abs(p.blue - first.blue) > kFlatSpread) {
                return false;
            }
        }
    }
    return true;
}

std::optional<Point> FirstMatch(const CxImage& picture, const CxImage& piece, const Rect& region, int tolerance) {
    const std::optional<ImageView> whole = TopDownView(picture);
    const std::optional<ImageView> tmpl = TopDownView(piece);
    if (!whole || !tmpl) return std::nullopt;
    const Rect clipped = Clipped(picture, region);
    const std::optional<ImageView> searched = SubView(*whole, clipped);
    // The whole piece must fit in what clipping left of the region.
    if (!searched || searched->width < tmpl->width || searched->height < tmpl->height) return std::nullopt;
    const std::optional<Point> at = ScanTemplate(*searched, *tmpl, tolerance);
    if (!at) return std::nullopt;
    // The scan counts from the corner of the clipped region, not of `region`: with a left of -5
    // clipped to 0, a match at 12 is x 12.
    return Point{clipped.left + at->x, clipped.top + at->y};
}

std::optional<Rect> ChoosePiece(const CxImage& picture, const Rect& area, Size size, std::span<const Exclusion> exclusions,
                                bool flatAllowed) {
    const Rect inside = Clipped(picture, area);
    struct Candidate {
        int spread;
        Rect rect;
    };
    std::vector<Candidate> candidates;
    // The last start still leaves room for the whole piece: rows 0 to 9 and a height of 4 give
    // starts 0 to 6.
    for (int32_t y = inside.top; y + size.height - 1 <= inside.bottom; ++y) {
        for (int32_t x = inside.left; x + size.width - 1 <= inside.right; ++x) {
            const Rect r{x, y, x + size.width - 1, y + size.height - 1};
            candidates.push_back({Spread(picture, r), r});
        }
    }
    // The most varied first (for a piece that may be flat, the least: a flat marker's face
    // and not its edge with what lies around it); among equals the topmost, then leftmost,
    // so the choice is the same on every run.
    std::stable_sort(candidates.begin(), candidates.end(), [flatAllowed](const Candidate& a, const Candidate& b) {
        return flatAllowed ? a.spread < b.spread : a.spread > b.spread;
    });
    for (const Candidate& candidate : candidates) {
        // Cropped only when its turn comes, as the first accepted candidate ends the search.
        const CxImage piece = CropBitmap(picture, candidate.rect);
        if (!flatAllowed && IsFlat(piece)) continue;
        if (std::none_of(exclusions.begin(), exclusions.end(),
                         [&piece](const Exclusion& exclusion) { return Refuses(exclusion, piece); })) {
            return candidate.rect;
        }
    }
    // Also the answer when the area is smaller than the piece and no candidate was made.
    return std::nullopt;
}

}  // namespace vardel::kit
