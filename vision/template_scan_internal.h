#pragma once
// Shared by the scalar and vector template kernels.

#include <cstdint>
#include <optional>

#include "image/types.h"
#include "image/image_view.h"

namespace vardel::scan {

// The full template check at one candidate, top row first, left to right.
bool MatchesAt(const ImageView& region, const ImageView& tmpl, int32_t x, int32_t y, int tolerance);

// The template pixel whose largest channel difference from the first pixel is largest
// (the earliest such pixel on ties); a strong second test for the vector prefilter.
Point ProbePixel(const ImageView& tmpl);

// Scalar scan of the candidates x in [xBegin, xEnd] of row y.
std::optional<int32_t> ScanRowScalar(const ImageView& region, const ImageView& tmpl, int32_t y, int32_t xBegin,
                                     int32_t xEnd, int tolerance);

// The loose check at one candidate: at most `budget` pixels differ (none pass a
// negative budget).
bool LooseMatchesAt(const ImageView& region, const ImageView& tmpl, int32_t x, int32_t y, int tolerance,
                    int64_t budget);

std::optional<Point> ScanSse2(const ImageView& region, const ImageView& tmpl, int tolerance);
int64_t CountSse2(const ImageView& region, const uint8_t* colour, int tolerance);
int64_t CountAvx2(const ImageView& region, const uint8_t* colour, int tolerance);
std::optional<Point> ScanLooseAvx2(const ImageView& region, const ImageView& tmpl, int tolerance, int64_t budget);
std::optional<Point> ScanAvx2(const ImageView& region, const ImageView& tmpl, int tolerance);
bool CpuHasAvx2();

}  // namespace vardel::scan
