// Every vector kernel must give exactly the scalar scan's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <vector>

#include "vision/template_scan.h"

namespace vardel {
namespace {

// Tightly packed pixels (no row padding), so reads past the last pixel hit the
// allocation's end and the address sanitizer.
struct Pixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bytes;

    // Three bytes are reserved per pixel and start at zero. The sizes are widened before
    // multiplying, so the product is not computed in 32-bit int.
    Pixels(int32_t w, int32_t h) : width(w), height(h), bytes(size_t(w) * size_t(h) * 3) {}
    uint8_t* At(int32_t x, int32_t y) { return bytes.data() + (size_t(y) * width + x) * 3; }
    // Top-down, or bottom-up over the same bytes read in the other row order.
    ImageView View(bool bottomUp) const {
        const ptrdiff_t stride = ptrdiff_t{3} * width;
        if (!bottomUp) return ImageView{bytes.data(), stride, width, height};
        // The view starts at the last stored row and steps backwards. For 4 by 3 pixels the stride
        // is 12, so it begins at byte 24 and moves by -12. It only points into the bytes, so this
        // object must outlive it.
        return ImageView{bytes.data() + stride * (height - 1), -stride, width, height};
    }
};

// Holds one seeded generator that feeds all the drawing, so a scene depends on the order of the
// calls as well as on the seed. Adding or moving a draw changes what follows it. The standard
// leaves the distribution's algorithm open, so another standard library may draw other scenes from
// the same seed.
class Scene {
public:
    explicit Scene(uint32_t seed) : random_(seed) {}

    // Both ends are included, so Uniform(0, 2) has three outcomes.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Smooth colour blobs with light noise, like a game screen.
    void PaintGameLike(Pixels& p) {
        const int cx = Uniform(0, p.width), cy = Uniform(0, p.height);
        const int base[3] = {Uniform(0, 255), Uniform(0, 255), Uniform(0, 255)};
        for (int32_t y = 0; y < p.height; ++y) {
            for (int32_t x = 0; x < p.width; ++x) {
                // Dividing the squared distance keeps the value constant over rings around the
                // centre, and the rings narrow as the distance grows.
                const int ring = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / 97;
                for (int c = 0; c < 3; ++c) {
                    // The ring term adds 0 to 59 and the noise up to 3 either way, so the sum can
                    // run from -3 to 317 and must be clamped before it is narrowed to a byte.
                    p.At(x, y)[c] = static_cast<uint8_t>(std::clamp(base[c] + (ring * (c + 1)) % 60 + Uniform(-3, 3), 0, 255));
                }
            }
        }
    }

    void PaintFlat(Pixels& p, const uint8_t* colour) {
        for (int32_t y = 0; y < p.height; ++y) {
            for (int32_t x = 0; x < p.width; ++x) std::copy(colour, colour + 3, p.At(x, y));
        }
    }

    void PaintNoise(Pixels& p) {
        for (uint8_t& b : p.bytes) b = static_cast<uint8_t>(Uniform(0, 255));
    }

    // Copies the template into the region at (x, y), optionally with one channel of one
    // pixel pushed `offset` away from the template's value.
    void Plant(Pixels& region, const Pixels& tmpl, int32_t x, int32_t y, int offset) {
        // There is no bounds check: the caller must choose x and y so that the whole template fits
        // in the region.
        for (int32_t ty = 0; ty < tmpl.height; ++ty) {
            for (int32_t tx = 0; tx < tmpl.width; ++tx) {
                std::copy(tmpl.bytes.data() + (size_t(ty) * tmpl.width + tx) * 3,
                          tmpl.bytes.data() + (size_t(ty) * tmpl.width + tx) * 3 + 3, region.At(x + tx, y + ty));
            }
        }
        if (offset == 0) return;
        uint8_t& channel = region.At(x + Uniform(0, tmpl.width - 1), y + Uniform(0, tmpl.height - 1))[Uniform(0, 2)];
        // Going down when going up would pass 255 keeps the distance equal to the offset: 240 with
        // offset 25 becomes 215, not a wrapped 9.
        channel = static_cast<uint8_t>(channel + offset <= 255 ? channel + offset : channel - offset);
    }

private:
    std::mt19937 random_;
};

// One suite per vector kernel, each compared with the scalar kernel. A kernel this CPU
// lacks is skipped with a message, so ctest's summary lists it as not run.
class VectorKernel : public ::testing::TestWithParam<ScanKernel> {
protected:
    void SetUp() override {
        const std::vector<ScanKernel> available = AvailableScanKernels();
        // Skipping inside SetUp stops GoogleTest from running the test body, so a kernel whose
        // instructions the CPU lacks is not called.
        if (std::find(available.begin(), available.end(), GetParam()) == available.end()) {
            GTEST_SKIP() << "the " << ScanKernelName(GetParam()) << " kernel is missing on this CPU: not compared";
        }
        std::cout << "comparing the " << ScanKernelName(GetParam()) << " kernel with the scalar kernel\n";
    }
    ScanKernel Kernel() const { return GetParam(); }
};

TEST_P(VectorKernel, ExactScanReturnsTheScalarAnswer) {
    const Size templateSizes[] = {{11, 11}, {7, 23}, {6, 25}, {7, 25}, {12, 4}, {12, 27}, {23, 23},
                                  {1, 1},   {2, 3},  {40, 5}, {33, 2}};
    const int tolerances[] = {0, 1, 5, 25, 35, 50};

    int found = 0;
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        Scene scene(seed);
        // The size changes with each seed and the tolerance every seventh, so the two are paired
        // in varying ways. Seed 7 takes a 1 by 1 template with tolerance 1.
        const Size ts = templateSizes[seed % std::size(templateSizes)];
        const int tolerance = tolerances[(seed / 7) % std::size(tolerances)];
        Pixels tmpl(ts.width, ts.height);
        // The region is never smaller than the template and may equal it, which leaves one
        // position. The random extra width makes rows end at many different offsets within a
        // vector.
        Pixels region(ts.width + scene.Uniform(0, 90), ts.height + scene.Uniform(0, 30));

        // The template is painted first because the flat region below copies the colour of its
        // first pixel.
        scene.PaintGameLike(tmpl);
        switch (seed % 3) {
            case 0: scene.PaintGameLike(region); break;
            case 1: scene.PaintFlat(region, tmpl.bytes.data()); break;  // every first pixel matches
            default: scene.PaintNoise(region); break;
        }
        for (int copies = scene.Uniform(0, 3); copies > 0; --copies) {
            // About a third of the copies are exact. The others have one channel off by the
            // tolerance, which still matches, or by one more, which does not.
            const int offset = scene.Uniform(0, 2) == 0 ? 0 : tolerance + scene.Uniform(0, 1);
            scene.Plant(region, tmpl, scene.Uniform(0, region.width - ts.width),
                        scene.Uniform(0, region.height - ts.height), offset);
        }

        // Region and template are flipped together, so a planted copy is still a copy when both
        // are read bottom-up.
        const bool bottomUp = seed % 2 == 0;
        const auto expected = ScanTemplate(region.View(bottomUp), tmpl.View(bottomUp), tolerance, ScanKernel::Scalar);
        found += expected ? 1 : 0;
        const auto actual = ScanTemplate(region.View(bottomUp), tmpl.View(bottomUp), tolerance, Kernel());
        // This has to stop the test on a mismatch, because the next check dereferences both
        // results.
        ASSERT_EQ(actual.has_value(), expected.has_value()) << "seed " << seed;
        if (expected) {
            EXPECT_EQ(*actual, *expected) << "seed " << seed;
        }
    }
    // The cases must exercise both answers.
    EXPECT_GT(found, 100);
    EXPECT_LT(found, 500);
}

// No difference is at or below -1, so nothing matches. No channel difference exceeds 255, so from
// there on any position does. A kernel that narrowed 300 to a byte would work with 44 instead.
TEST_P(VectorKernel, OutOfRangeTolerancesAgree) {
    Pixels region(70, 20);
    Pixels tmpl(11, 11);
    Scene scene(3);
    scene.PaintNoise(region);
    scene.PaintNoise(tmpl);
    for (int tolerance : {-1, 255, 300}) {
        const auto expected = ScanTemplate(region.View(false), tmpl.View(false), tolerance, ScanKernel::Scalar);
        EXPECT_EQ(expected.has_value(), tolerance >= 255);
        EXPECT_EQ(ScanTemplate(region.View(false), tmpl.View(false), tolerance, Kernel()), expected) << tolerance;
    }
}

TEST_P(VectorKernel, LooseScanReturnsTheScalarAnswer) {
    const Size templateSizes[] = {{23, 23}, {11, 11}, {32, 5}, {33, 4}, {3, 3}};
    int found = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        Scene scene(seed);
        const Size ts = templateSizes[seed % std::size(templateSizes)];
        const int tolerance = (seed / 5) % 2 == 0 ? 25 : 0;
        // A negative budget too: no count of differing pixels stays at or below it.
        const int64_t budget =
            seed % 7 == 3 ? -1 : static_cast<int64_t>(ts.width) * ts.height * ((seed % 3) * 7) / 100;
        Pixels tmpl(ts.width, ts.height);
        Pixels region(ts.width + scene.Uniform(0, 70), ts.height + scene.Uniform(0, 30));
        scene.PaintGameLike(tmpl);
        if (seed % 2 == 0) {
            scene.PaintGameLike(region);
        } else {
            scene.PaintNoise(region);
        }
        // Copies with a number of differing pixels around the budget.
        for (int copies = scene.Uniform(0, 2); copies > 0; --copies) {
            const int32_t px = scene.Uniform(0, region.width - ts.width);
            const int32_t py = scene.Uniform(0, region.height - ts.height);
            scene.Plant(region, tmpl, px, py, 0);
            // Spoils one pixel fewer than the budget, exactly the budget, or one more. At 14 per
            // cent of 23 by 23 the budget is 529 * 14 / 100 = 74, so 73, 74 or 75. A negative
            // count simply skips the loop.
            const int64_t spoil = budget + scene.Uniform(-1, 1);
            for (int64_t i = 0; i < spoil; ++i) {
                // Stepping by 7 visits distinct cells as long as 7 does not divide the template's
                // area, which holds for the sizes above. A new size should keep to that.
                const int32_t cell = static_cast<int32_t>((i * 7) % (ts.width * ts.height));
                uint8_t* pixel = region.At(px + cell % ts.width, py + cell / ts.width);
                // Adding 128 modulo 256 leaves the channel exactly 128 away, beyond either
                // tolerance. Hitting a cell twice would restore it, so the cells must be distinct.
                pixel[1] = static_cast<uint8_t>(pixel[1] + 128);
            }
        }
        const bool bottomUp = seed % 4 < 2;
        const auto expected = ScanTemplateLoose(region.View(bottomUp), tmpl.View(bottomUp), tolerance, budget, ScanKernel::Scalar);
        found += expected ? 1 : 0;
        if (budget < 0) {
            EXPECT_EQ(expected, std::nullopt) << "seed " << seed;
        }
        EXPECT_EQ(ScanTemplateLoose(region.View(bottomUp), tmpl.View(bottomUp), tolerance, budget, Kernel()), expected)
            << "seed " << seed;
    }
    // Out of 300 seeds, more than 50 must match and more than 20 must not, or the comparison would
    // say little about one of the answers.
    EXPECT_GT(found, 50);
    EXPECT_LT(found, 280);
}

TEST_P(VectorKernel, ColourCountsAgree) {
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        Scene scene(seed);
        Pixels region(scene.Uniform(1, 120), scene.Uniform(1, 20));
        if (seed % 2) {
            scene.PaintGameLike(region);
        } else {
            scene.PaintNoise(region);
        }
        // The colour is taken from the region itself, so at least one pixel matches it whenever
        // the tolerance is not negative, and the count check below relies on that.
        const uint8_t* colour = region.At(scene.Uniform(0, region.width - 1), scene.Uniform(0, region.height - 1));
        const int tolerances[] = {-1, 0, 5, 35, 255, 400};
        const int tolerance = tolerances[seed % std::size(tolerances)];
        const bool bottomUp = seed % 3 == 0;
        const int64_t expected = CountColour(region.View(bottomUp), colour, tolerance, ScanKernel::Scalar);
        EXPECT_EQ(CountColour(region.View(bottomUp), colour, tolerance, Kernel()), expected) << "seed " << seed;
        if (tolerance >= 0) {
            EXPECT_GE(expected, 1);
        }
    }
}

// A further vector kernel is added to this list. The last argument turns the kernel's name into
// part of the test's name, which GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TemplateScanEquivalence, VectorKernel, ::testing::Values(ScanKernel::Sse2, ScanKernel::Avx2),
                         [](const ::testing::TestParamInfo<ScanKernel>& kernel) {
                             return std::string(ScanKernelName(kernel.param));
                         });

}  // namespace
}  // namespace vardel
