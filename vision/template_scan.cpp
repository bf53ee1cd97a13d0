/*
 * Finds a small picture inside a larger one, exactly or with a budget of differing pixels, and
 * counts pixels near a colour. The public scans first reject sizes and tolerances that cannot
 * match, then cap the tolerance and hand over to a vector kernel or to the scalar loops here.
 * Those loops visit candidates row by row and return at the first success, which makes the answer
 * the topmost, then leftmost match. The helpers in the scan namespace hold the per-candidate
 * checks. Nothing is shared between calls except the kernel choice, which is made once.
 */
#include "vision/template_scan.h"

#include <algorithm>
#include <cstdlib>

#include "vision/template_scan_internal.h"

namespace vardel {
namespace scan {

// The caller guarantees that the template fits at (x, y); no bounds are tested here.
bool MatchesAt(const ImageView& region, const ImageView& tmpl, int32_t x, int32_t y, int tolerance) {
    for (int32_t ty = 0; ty < tmpl.height; ++ty) {
        const uint8_t* r = region.Row(y + ty) + ptrdiff_t{3} * x;
        const uint8_t* t = tmpl.Row(ty);
        for (int32_t tx = 0; tx < tmpl.width; ++tx, r += 3, t += 3) {
            if (!PixelsMatch(r, t, tolerance)) return false;
        }
    }
    return true;
}

Point ProbePixel(const ImageView& tmpl) {
    const uint8_t* first = tmpl.Row(0);
    Point best{0, 0};
    // Starting below zero and replacing only on a strictly larger difference keeps the earliest
    // pixel on ties. A one-colour template yields (0, 0).
    int bestDifference = -1;
    for (int32_t y = 0; y < tmpl.height; ++y) {
        const uint8_t* p = tmpl.Row(y);
        for (int32_t x = 0; x < tmpl.width; ++x, p += 3) {
            int difference = 0;
            // The largest channel counts, not the sum: against a first pixel of (10, 10, 10), (10,
            // 40, 10) scores 30 and beats (35, 35, 35) with 25.
            for (int c = 0; c < 3; ++c) difference = std::max(difference, std::abs(int{p[c]} - int{first[c]}));
            if (difference > bestDifference) {
                bestDifference = difference;
                best = Point{x, y};
            }
        }
    }
    return best;
}

std::optional<int32_t> ScanRowScalar(const ImageView& region, const ImageView& tmpl, int32_t y, int32_t xBegin,
                                     int32_t xEnd, int tolerance) {
    for (int32_t x = xBegin; x <= xEnd; ++x) {
        if (MatchesAt(region, tmpl, x, y, tolerance)) return x;
    }
    return std::nullopt;
}

}  // namespace scan

namespace {

std::optional<Point> ScanScalar(const ImageView& region, const ImageView& tmpl, int tolerance) {
    // The last start row is included: a 4-row template in a 10-row region is tried at rows 0 to 6.
    for (int32_t y = 0; y + tmpl.height <= region.height; ++y) {
        if (auto x = scan::ScanRowScalar(region, tmpl, y, 0, region.width - tmpl.width, tolerance)) return Point{*x, y};
    }
    return std::nullopt;
}

// An empty template must stop here, since the pixel loops would find no difference and report a
// match at (0, 0).
bool Fits(const ImageView& region, const ImageView& tmpl) {
    return !region.IsEmpty() && !tmpl.IsEmpty() && tmpl.width <= region.width && tmpl.height <= region.height;
}

}  // namespace

ScanKernel BestScanKernel() {
    // Relies on the list running from slowest to fastest.
    static const ScanKernel best = AvailableScanKernels().back();
    return best;
}

std::vector<ScanKernel> AvailableScanKernels() {
    std::vector<ScanKernel> kernels{ScanKernel::Scalar};
#if defined(__x86_64__) || defined(_M_X64)
    // Every x86-64 CPU has SSE2, so only AVX2 needs a runtime check.
    kernels.push_back(ScanKernel::Sse2);
    if (scan::CpuHasAvx2()) kernels.push_back(ScanKernel::Avx2);
#endif
    return kernels;
}

std::string_view ScanKernelName(ScanKernel kernel) {
    switch (kernel) {
        case ScanKernel::Scalar: return "scalar";
        case ScanKernel::Sse2: return "sse2";
        case ScanKernel::Avx2: return "avx2";
    }
    return "?";
}

std::optional<Point> ScanTemplate(const ImageView& region, const ImageView& tmpl, int tolerance, ScanKernel kernel) {
    if (!Fits(region, tmpl)) return std::nullopt;
    // A negative tolerance matches nothing in any kernel; keep the vector kernels to 0..255.
    if (tolerance < 0) return std::nullopt;
    // Channels differ by at most 255, so the cap changes no answer and keeps channel plus
    // tolerance from overflowing in the kernels.
    tolerance = std::min(tolerance, 255);
#if defined(__x86_64__) || defined(_M_X64)
    switch (kernel) {
        case ScanKernel::Avx2: return scan::ScanAvx2(region, tmpl, tolerance);
        case ScanKernel::Sse2: return scan::ScanSse2(region, tmpl, tolerance);
        case ScanKernel::Scalar: break;
    }
#else
    (void)kernel;
#endif
    return ScanScalar(region, tmpl, tolerance);
}

int64_t CountColour(const ImageView& region, const uint8_t* colour, int tolerance, ScanKernel kernel) {
    if (region.IsEmpty() || tolerance < 0) return 0;
    tolerance = std::min(tolerance, 255);
#if defined(__x86_64__) || defined(_M_X64)
    switch (kernel) {
        case ScanKernel::Avx2: return scan::CountAvx2(region, colour, tolerance);
        case ScanKernel::Sse2: return scan::CountSse2(region, colour, tolerance);
        case ScanKernel::Scalar: break;
    }
#else
    (void)kernel;
#endif
    int64_t count = 0;
    for (int32_t y = 0; y < region.height; ++y) {
        const uint8_t* p = region.Row(y);
        for (int32_t x = 0; x < region.width; ++x, p += 3) count += PixelsMatch(p, colour, tolerance) ? 1 : 0;
    }
    return count;
}

int64_t CountDifferingPixels(const ImageView& region, const ImageView& tmpl, int32_t x, int32_t y, int tolerance,
                             int64_t stopAbove) {
    int64_t differing = 0;
    for (int32_t ty = 0; ty < tmpl.height; ++ty) {
        const uint8_t* r = region.Row(y + ty) + ptrdiff_t{3} * x;
        const uint8_t* t = tmpl.Row(ty);
        for (int32_t tx = 0; tx < tmpl.width; ++tx, r += 3, t += 3) {
            // The count rises only on a mismatch, so with stopAbove 3 the fourth differing pixel
            // ends the work and 4 is returned.
            if (!PixelsMatch(r, t, tolerance) && ++differing > stopAbove) return differing;
        }
    }
    return differing;
}

namespace scan {

bool LooseMatchesAt(const ImageView& region, const ImageView& tmpl, int32_t x, int32_t y, int tolerance,
                    int64_t budget) {
    // A negative budget: even a perfect candidate fails.
    return CountDifferingPixels(region, tmpl, x, y, tolerance, budget) <= budget;
}

}  // namespace scan

std::optional<Point> ScanTemplateLoose(const ImageView& region, const ImageView& tmpl, int tolerance, int64_t budget,
                                       ScanKernel kernel) {
    if (!Fits(region, tmpl)) return std::nullopt;
    // At -1 even equal pixels differ, so a 4 x 3 template matches at (0, 0) with a budget of 12
    // and nowhere with 11.
    if (tolerance < 0) tolerance = -1;  // nothing matches; the budget alone decides
    tolerance = std::min(tolerance, 255);
#if defined(__x86_64__) || defined(_M_X64)
    // Sse2 has no loose kernel and takes the scalar loop. So does tolerance -1, because the byte
    // bounds would wrap: channel 100 would get low 101 and span 254, passing every value except
    // 100.
    if (kernel == ScanKernel::Avx2 && tolerance >= 0) return scan::ScanLooseAvx2(region, tmpl, tolerance, budget);
#else
    (void)kernel;
#endif
    for (int32_t y = 0; y + tmpl.height <= region.height; ++y) {
        for (int32_t x = 0; x + tmpl.width <= region.width; ++x) {
            if (scan::LooseMatchesAt(region, tmpl, x, y, tolerance, budget)) return Point{x, y};
        }
    }
    return std::nullopt;
}

}  // namespace vardel
