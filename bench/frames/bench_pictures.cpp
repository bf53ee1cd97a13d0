/*
 * Computes 24-bit images pixel by pixel from a size and a seed. One generator lays shaded discs
 * over a flat ground and adds noise, all from a single random stream, so the order of the draws
 * decides the picture; the other uses only arithmetic on the coordinates.
 */
#include "bench/frames/bench_pictures.h"

#include <algorithm>
#include <random>
#include <vector>

namespace vardel::bench {

// Smooth colour blobs with light noise, drawn into a 24-bit image.
CxImage GameLikePicture(int32_t width, int32_t height, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-3, 3);
    struct Blob {
        int x, y, radius;
        int colour[3];
    };
    std::vector<Blob> blobs;
    std::uniform_int_distribution<int> any(0, 255);
    for (int i = 0; i < 40; ++i) {
        // Braces evaluate left to right, which fixes the order of the draws. Centres stay inside
        // the picture: at width 1280 the largest x is 255 * 1280 / 256 = 1275.
        blobs.push_back({any(random) * width / 256, any(random) * height / 256, 20 + any(random) / 2,
                         {any(random), any(random), any(random)}});
    }
    CxImage image;
    image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24);
    for (int32_t y = 0; y < height; ++y) {
        // y counts from the top while stored rows run bottom-up, so y = 0 writes row height - 1.
        uint8_t* p = image.RowPointer(static_cast<uint32_t>(height - 1 - y));
        for (int32_t x = 0; x < width; ++x, p += 3) {
            int c[3] = {60, 140, 70};
            for (const Blob& b : blobs) {
                const int d2 = (x - b.x) * (x - b.x) + (y - b.y) * (y - b.y);
                if (d2 < b.radius * b.radius) {
                    // Darkens from 0 at the centre to at most 39 near the rim: radius 100 at
                    // distance 50 gives 2500 * 40 / 10000 = 10. Where blobs overlap, the last one
                    // wins.
                    const int shade = d2 * 40 / (b.radius * b.radius);
                    for (int k = 0; k < 3; ++k) c[k] = b.colour[k] - shade;
                }
            }
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::clamp(c[k] + noise(random), 0, 255));
        }
    }
    return image;
}

CxImage PatternedPicture(int32_t w, int32_t h, int seed) {
    CxImage t;
    t.Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24);
    for (uint32_t y = 0; y < t.Height(); ++y) {
        uint8_t* p = t.RowPointer(y);
        for (uint32_t x = 0; x < t.Width(); ++x, p += 3) {
            // Unsigned, so that running below zero wraps and the low byte stays well defined: seed
            // 0 at x = 12 gives 255 - 276 = -21, stored as 235.
            const auto s = static_cast<uint32_t>(seed);
            p[0] = static_cast<uint8_t>(37 * x + 11 * y + 13 * s);
            p[1] = static_cast<uint8_t>(255 - 23 * x + 7 * s);
            p[2] = static_cast<uint8_t>(90 + 17 * y + 29 * s);
        }
    }
    return t;
}

}  // namespace vardel::bench
