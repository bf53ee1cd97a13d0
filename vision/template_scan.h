#pragma once
// The template scans behind FindTemplate and FindTemplateLoose, on top-down 24-bit
// views. Candidates are visited in reading order (top row first, then left to right);
// the first match wins, so the result is the topmost, then leftmost, match. Results are
// the top-left corner of the match in the region's coordinates.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "image/types.h"
#include "image/image_view.h"

namespace vardel {

enum class ScanKernel : uint8_t { Scalar, Sse2, Avx2 };

// The fastest kernel this CPU runs.
ScanKernel BestScanKernel();
// Every kernel this CPU runs, the scalar one first.
std::vector<ScanKernel> AvailableScanKernels();
std::string_view ScanKernelName(ScanKernel kernel);

// A pixel pair matches when blue, green and red each differ by at most `tolerance`.
inline bool PixelsMatch(const uint8_t* a, const uint8_t* b, int tolerance) {
    for (int c = 0; c < 3; ++c) {
        const int d = int{a[c]} - int{b[c]};
        if (d > tolerance || -d > tolerance) return false;
    }
    return true;
}

// Pixels of the template placed with its top-left corner at (x, y) of the region that
// differ by more than `tolerance`, counted until the count passes `stopAbove` (the count
// returned is then stopAbove + 1). The template must lie wholly inside the region.
int64_t CountDifferingPixels(const ImageView& region, const ImageView& tmpl, int32_t x, int32_t y, int tolerance,
                             int64_t stopAbove);

// Exact scan: a candidate is abandoned at its first differing pixel. The vector kernels
// test two template pixels at 16 or 32 candidates at once and confirm survivors with
// the scalar check, so every kernel returns the scalar kernel's answer.
std::optional<Point> ScanTemplate(const ImageView& region, const ImageView& tmpl, int tolerance,
                                  ScanKernel kernel = BestScanKernel());

// Pixels whose blue, green and red each lie within `tolerance` of `colour` (3 bytes:
// blue, green, red). Every kernel counts the same.
int64_t CountColour(const ImageView& region, const uint8_t* colour, int tolerance, ScanKernel kernel = BestScanKernel());

// Loose scan: a candidate matches when its count of differing pixels stays at or below
// `budget`, so a negative budget matches nothing. The AVX2 kernel compares whole
// template rows of up to 32 pixels at once; every kernel gives the scalar scan's answer.
std::optional<Point> ScanTemplateLoose(const ImageView& region, const ImageView& tmpl, int tolerance, int64_t budget,
                                       ScanKernel kernel = BestScanKernel());

}  // namespace vardel
