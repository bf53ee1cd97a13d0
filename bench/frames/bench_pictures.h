#pragma once
// Pictures for the benchmarks: game-like scenes and structured templates.

#include <cstdint>

#include "image/cx_image.h"

namespace vardel::bench {

// Smooth colour blobs with light noise over a green ground, deterministic for a seed.
CxImage GameLikePicture(int32_t width, int32_t height, uint32_t seed);

// A template with structure everywhere (no two neighbouring pixels alike) that occurs
// nowhere in a game-like picture.
CxImage PatternedPicture(int32_t width, int32_t height, int seed);

}  // namespace vardel::bench
