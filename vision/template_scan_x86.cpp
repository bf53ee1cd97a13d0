// SSE2 and AVX2 template kernels. Pixels are 3 bytes, so 16 candidates span 48 bytes
// (three 16-byte loads) and 32 candidates span 96 bytes (three 32-byte loads); a byte
// passes when it lies within the tolerance of its template channel, and a candidate
// survives when all three bytes of both tested pixels pass.
#if defined(__x86_64__) || defined(_M_X64)

#include <immintrin.h>
#if defined(_MSC_VER)
#include <intrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "vision/template_scan.h"
#include "vision/template_scan_internal.h"

namespace vardel::scan {
namespace {

// Byte j of the pattern bounds channel j mod 3 of a pixel, for a run of kBytes bytes of
// pixels. A byte a lies in [low, low + span] exactly when (a - low) mod 256 <= span, so
// one wrapping and one saturating subtraction test both bounds.
template <int kBytes>
struct Bounds {
    std::array<uint8_t, kBytes> low{};
    std::array<uint8_t, kBytes> span{};
    Bounds(const uint8_t* pixel, int tolerance) {
        for (int j = 0; j < kBytes; ++j) {
            const int v = pixel[j % 3];
            low[j] = static_cast<uint8_t>(std::max(v - tolerance, 0));
            span[j] = static_cast<uint8_t>(std::min(v + tolerance, 255) - low[j]);
        }
    }
};

// Bits 0, 3, 6, ... of a byte mask: where each pixel's first byte lies.
constexpr uint64_t EveryThirdBit(int firstBit, int lastBit) {
    uint64_t mask = 0;
    for (int b = firstBit; b <= lastBit; b += 3) mask |= uint64_t{1} << b;
    return mask;
}

}  // namespace

namespace sse2_kernel {
namespace {

#include "vision/template_scan_driver.inc"

struct Chunk {
    static constexpr int32_t kLanes = 16;
    __m128i low[2][3];
    __m128i span[2][3];

    Chunk(const uint8_t* firstPixel, const uint8_t* probePixel, int tolerance) {
        const Bounds<48> bounds[2] = {{firstPixel, tolerance}, {probePixel, tolerance}};
        for (int p = 0; p < 2; ++p) {
            for (int k = 0; k < 3; ++k) {
                low[p][k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bounds[p].low.data() + 16 * k));
                span[p][k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bounds[p].span.data() + 16 * k));
            }
        }
    }

    // One bit a byte of load k: set when the byte passes for both tested pixels.
    uint64_t PassedBytes(const uint8_t* first, const uint8_t* probe, int k) const {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 16 * k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(probe + 16 * k));
        const __m128i outside = _mm_or_si128(_mm_subs_epu8(_mm_sub_epi8(a, low[0][k]), span[0][k]),
                                             _mm_subs_epu8(_mm_sub_epi8(b, low[1][k]), span[1][k]));
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(outside, _mm_setzero_si128())));
    }

    template <class OnSurvivor>
    void ForEachSurvivor(const uint8_t* first, const uint8_t* probe, OnSurvivor&& onSurvivor) const {
        const uint64_t passed =
            PassedBytes(first, probe, 0) | (PassedBytes(first, probe, 1) << 16) | (PassedBytes(first, probe, 2) << 32);
        uint64_t survivors = passed & (passed >> 1) & (passed >> 2) & EveryThirdBit(0, 45);
        while (survivors != 0) {
            if (onSurvivor(std::countr_zero(survivors) / 3)) return;
            survivors &= survivors - 1;
        }
    }
};

}  // namespace
}  // namespace sse2_kernel

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC target("avx2")
#elif defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#endif

namespace avx2_kernel {
namespace {

#include "vision/template_scan_driver.inc"

struct Chunk {
    static constexpr int32_t kLanes = 32;
    __m256i low[2][3];
    __m256i span[2][3];

    Chunk(const uint8_t* firstPixel, const uint8_t* probePixel, int tolerance) {
        const Bounds<96> bounds[2] = {{firstPixel, tolerance}, {probePixel, tolerance}};
        for (int p = 0; p < 2; ++p) {
            for (int k = 0; k < 3; ++k) {
                low[p][k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bounds[p].low.data() + 32 * k));
                span[p][k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bounds[p].span.data() + 32 * k));
            }
        }
    }

    uint64_t PassedBytes(const uint8_t* first, const uint8_t* probe, int k) const {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + 32 * k));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(probe + 32 * k));
        const __m256i outside = _mm256_or_si256(_mm256_subs_epu8(_mm256_sub_epi8(a, low[0][k]), span[0][k]),
                                                _mm256_subs_epu8(_mm256_sub_epi8(b, low[1][k]), span[1][k]));
        return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(outside, _mm256_setzero_si256())));
    }

    template <class OnSurvivor>
    void ForEachSurvivor(const uint8_t* first, const uint8_t* probe, OnSurvivor&& onSurvivor) const {
        // Bytes 0..63 in `lo`, 64..95 in `hi`; pixel 21 straddles the two words.
        const uint64_t lo = PassedBytes(first, probe, 0) | (PassedBytes(first, probe, 1) << 32);
        const uint64_t hi = PassedBytes(first, probe, 2);
        uint64_t survivorsLo = lo & ((lo >> 1) | (hi << 63)) & ((lo >> 2) | (hi << 62)) & EveryThirdBit(0, 63);
        uint64_t survivorsHi = hi & (hi >> 1) & (hi >> 2) & EveryThirdBit(2, 29);
        while (survivorsLo != 0) {
            if (onSurvivor(std::countr_zero(survivorsLo) / 3)) return;
            survivorsLo &= survivorsLo - 1;
        }
        while (survivorsHi != 0) {
            if (onSurvivor((64 + std::countr_zero(survivorsHi)) / 3)) return;
            survivorsHi &= survivorsHi - 1;
        }
    }
};

}  // namespace
}  // namespace avx2_kernel

std::optional<Point> ScanAvx2(const ImageView& region, const ImageView& tmpl, int tolerance) {
    return avx2_kernel::ScanWithPrefilter<avx2_kernel::Chunk>(region, tmpl, tolerance);
}

int64_t CountAvx2(const ImageView& region, const uint8_t* colour, int tolerance) {
    return avx2_kernel::CountMatchingPixels<avx2_kernel::Chunk>(region, colour, tolerance);
}

std::optional<Point> ScanLooseAvx2(const ImageView& region, const ImageView& tmpl, int tolerance, int64_t budget) {
    constexpr int32_t kRowPixels = 32;
    if (tmpl.width > kRowPixels || region.width < kRowPixels) {
        for (int32_t y = 0; y + tmpl.height <= region.height; ++y) {
            for (int32_t x = 0; x + tmpl.width <= region.width; ++x) {
                if (LooseMatchesAt(region, tmpl, x, y, tolerance, budget)) return Point{x, y};
            }
        }
        return std::nullopt;
    }
    // Bounds of each template row inside a 32-pixel (96-byte) window that starts `shift`
    // pixels before the candidate; every byte outside the template's pixels passes, so
    // only those pixels can differ. Candidates near the region's right edge use a window
    // moved left so that no load leaves the region's row.
    struct RowBounds {
        uint8_t low[96];
        uint8_t span[96];
    };
    const int32_t shifts = kRowPixels - tmpl.width + 1;
    // Kept between searches, so a search in steady state allocates nothing.
    thread_local std::vector<RowBounds> bounds;
    bounds.resize(static_cast<size_t>(shifts * tmpl.height));
    const auto boundsOf = [&](int32_t shift, int32_t ty) -> RowBounds& {
        return bounds[static_cast<size_t>(shift * tmpl.height + ty)];
    };
    std::array<bool, kRowPixels + 1> built{};
    const auto build = [&](int32_t shift) {
        for (int32_t ty = 0; ty < tmpl.height; ++ty) {
            RowBounds& row = boundsOf(shift, ty);
            std::fill(std::begin(row.low), std::end(row.low), uint8_t{0});
            std::fill(std::begin(row.span), std::end(row.span), uint8_t{255});
            const uint8_t* t = tmpl.Row(ty);
            for (int32_t j = 0; j < 3 * tmpl.width; ++j) {
                row.low[3 * shift + j] = static_cast<uint8_t>(std::max(t[j] - tolerance, 0));
                row.span[3 * shift + j] = static_cast<uint8_t>(std::min(t[j] + tolerance, 255) - row.low[3 * shift + j]);
            }
        }
        built[static_cast<size_t>(shift)] = true;
    };
    const auto passedBits = [](const uint8_t* at, const RowBounds& row, int k) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * k));
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.low + 32 * k));
        const __m256i span = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row.span + 32 * k));
        const __m256i outside = _mm256_subs_epu8(_mm256_sub_epi8(a, low), span);
        return uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(outside, _mm256_setzero_si256())))};
    };
    // Differing pixels of one window: those with any byte outside its bounds.
    const auto rowDiffering = [&](const uint8_t* at, const RowBounds& row) {
        const uint64_t lo = passedBits(at, row, 0) | (passedBits(at, row, 1) << 32);
        const uint64_t hi = passedBits(at, row, 2);
        const uint64_t passedLo = lo & ((lo >> 1) | (hi << 63)) & ((lo >> 2) | (hi << 62)) & EveryThirdBit(0, 63);
        const uint64_t passedHi = hi & (hi >> 1) & (hi >> 2) & EveryThirdBit(2, 29);
        return kRowPixels - std::popcount(passedLo) - std::popcount(passedHi);
    };

    for (int32_t y = 0; y + tmpl.height <= region.height; ++y) {
        for (int32_t x = 0; x + tmpl.width <= region.width; ++x) {
            const int32_t shift = std::max(0, x + kRowPixels - region.width);
            if (!built[static_cast<size_t>(shift)]) build(shift);
            int64_t differing = 0;
            for (int32_t ty = 0; ty < tmpl.height && differing <= budget; ++ty) {
                differing += rowDiffering(region.Row(y + ty) + ptrdiff_t{3} * (x - shift), boundsOf(shift, ty));
            }
            if (differing <= budget) return Point{x, y};
        }
    }
    return std::nullopt;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#elif defined(__clang__)
#pragma clang attribute pop
#endif

std::optional<Point> ScanSse2(const ImageView& region, const ImageView& tmpl, int tolerance) {
    return sse2_kernel::ScanWithPrefilter<sse2_kernel::Chunk>(region, tmpl, tolerance);
}

int64_t CountSse2(const ImageView& region, const uint8_t* colour, int tolerance) {
    return sse2_kernel::CountMatchingPixels<sse2_kernel::Chunk>(region, colour, tolerance);
}

bool CpuHasAvx2() {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    int info[4];
    __cpuid(info, 0);
    if (info[0] < 7) return false;
    __cpuidex(info, 7, 0);
    const bool avx2 = (info[1] & (1 << 5)) != 0;
    __cpuid(info, 1);
    const bool osxsave = (info[2] & (1 << 27)) != 0;
    return avx2 && osxsave && (_xgetbv(0) & 0x6) == 0x6;
#endif
}

}  // namespace vardel::scan

#endif
