/*
 * Measures how close the anchor families came to matching a window capture. Each template that
 * fits is scored at every spot by a few probe pixels, then counted in full around the best spots.
 * The template with the fewest differing pixels stands for its family. Nothing is kept between
 * calls.
 */
#include "locate/near_miss.h"

#include <algorithm>

#include "locate/anchor_families.h"
#include "vision/template_scan.h"

namespace vardel {
namespace {

// Template pixels tried at every spot, and the spots then counted whole.
constexpr int64_t kProbePixels = 12;
constexpr size_t kKeptSpots = 48;

// One zone must hold the whole rectangle: a match straddling two zones counts as outside, even if
// together they cover it.
bool InsideSweep(const Rect& r, int32_t w, int32_t h) {
    for (int32_t zone = kFirstSearchZone; zone <= kLastSweepZone; ++zone) {
        const Rect z = SearchZoneRect(zone, w, h, Point{});
        if (r.left >= z.left && r.top >= z.top && r.right <= z.right && r.bottom <= z.bottom) return true;
    }
    return false;
}

}  // namespace

std::optional<TemplateNearMiss> FindNearMiss(const ImageView& view, const ImageView& tmpl, int tolerance) {
    if (tmpl.IsEmpty() || tmpl.width > view.width || tmpl.height > view.height) return std::nullopt;
    // First every spot by a few template pixels spread over it, keeping the most alike;
    // then those spots and their neighbours pixel by pixel.
    const int64_t area = int64_t{tmpl.width} * tmpl.height;
    std::vector<Point> probes;
    // Spaces the probes evenly in row order. A 10x6 template has 60 pixels, so the offsets are 0,
    // 5, 10 up to 55: columns 0 and 5 of each row. With fewer than 12 pixels, each is probed once.
    for (int64_t i = 0; i < std::min<int64_t>(area, kProbePixels); ++i) {
        const int64_t at = i * area / std::min<int64_t>(area, kProbePixels);
        probes.push_back(Point{static_cast<int32_t>(at % tmpl.width), static_cast<int32_t>(at / tmpl.width)});
    }
    // A max-heap on the probe score: its top is the worst of the spots kept.
    std::vector<std::pair<int, Point>> kept;
    const auto worse = [](const auto& a, const auto& b) { return a.first < b.first; };
    for (int32_t y = 0; y + tmpl.height <= view.height; ++y) {
        for (int32_t x = 0; x + tmpl.width <= view.width; ++x) {
            int score = 0;
            for (const Point& p : probes) {
                score += PixelsMatch(view.Row(y + p.y) + ptrdiff_t{3} * (x + p.x), tmpl.Row(p.y) + ptrdiff_t{3} * p.x,
                                     tolerance)
                             ? 0
                             : 1;
            }
            // A tie with the worst kept spot is dropped too, so the heap changes only for a
            // strictly better score.
            if (kept.size() == kKeptSpots && score >= kept.front().first) continue;
            if (kept.size() == kKeptSpots) {
                std::pop_heap(kept.begin(), kept.end(), worse);
                kept.pop_back();
            }
            kept.emplace_back(score, Point{x, y});
            std::push_heap(kept.begin(), kept.end(), worse);
        }
    }
    // One more than the template can differ by, so the first spot counted always replaces this
    // placeholder.
    TemplateNearMiss best{Point{0, 0}, area + 1};
    for (const auto& [score, spot] : kept) {
        // The clamps keep the template wholly inside the view when a kept spot touches an edge.
        for (int32_t y = std::max(0, spot.y - 1); y <= std::min(view.height - tmpl.height, spot.y + 1); ++y) {
            for (int32_t x = std::max(0, spot.x - 1); x <= std::min(view.width - tmpl.width, spot.x + 1); ++x) {
                const int64_t differing = CountDifferingPixels(view, tmpl, x, y, tolerance, best.differing);
                // Kept spots come in heap order, not scan order, so topmost-then-leftmost has to
                // be compared explicitly.
                const bool earlier = y < best.topLeft.y || (y == best.topLeft.y && x < best.topLeft.x);
                if (differing < best.differing || (differing == best.differing && earlier)) {
                    best = TemplateNearMiss{Point{x, y}, differing};
                }
            }
        }
    }
    return best;
}

std::vector<AnchorNearMiss> FindAnchorNearMisses(const CxImage& capture, TemplateSource& templates) {
    std::vector<AnchorNearMiss> misses;
    const std::optional<ImageView> view = TopDownView(capture);
    if (!view) return misses;
    std::vector<const AnchorFamily*> families{&FrameAnchorFamily()};
    for (const AnchorFamily& family : OtherAnchorFamilies()) families.push_back(&family);
    for (const AnchorFamily* family : families) {
        std::optional<AnchorNearMiss> closest;
        for (int id : family->templates) {
            const std::optional<ImageView> tmpl = TopDownView(templates.Get(id));
            if (!tmpl) continue;
            const std::optional<TemplateNearMiss> miss = FindNearMiss(*view, *tmpl, family->tolerance);
            // On equal counts the template listed first in the family stays.
            if (!miss || (closest && miss->differing >= closest->differing)) continue;
            // Right and bottom are inclusive, hence the minus one: left 10 and width 20 give right
            // 29.
            const Rect rect{miss->topLeft.x, miss->topLeft.y, miss->topLeft.x + tmpl->width - 1,
                            miss->topLeft.y + tmpl->height - 1};
            closest = AnchorNearMiss{family->kind, id, rect, miss->differing, int64_t{tmpl->width} * tmpl->height,
                                     InsideSweep(rect, view->width, view->height)};
        }
        if (closest) misses.push_back(*closest);
    }
    return misses;
}

}  // namespace vardel
