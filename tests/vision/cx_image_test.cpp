/*
 * Pins down the memory layout and the edge behaviour of CxImage. Creation is checked first, for
 * the depth chosen, row padding, palette size and header, then pixel access in 24-bit and palette
 * images, then copying, moving and releasing. Several tests compare raw bytes with what the pixel
 * accessors wrote, so a change in row order, channel order or bit packing shows up here.
 * Coordinates out of range, zero sizes and palette indices past the end have defined results that
 * are checked too.
 */
#include "image/cx_image.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/test_images.h"

namespace vardel {
namespace {

// One request to Create and the format it must yield. Requests are rounded up to 1, 4, 8 or 24
// bits, except that 32 comes down to 24.
struct DepthCase {
    uint32_t requested;
    uint32_t width;
    uint32_t depth;
    // Bytes per row, padded to a multiple of 4: 9 pixels at 4 bits need 5 bytes and take 8.
    uint32_t stride;
    // Two to the power of the depth for palette images, 0 for 24-bit ones.
    uint32_t paletteColours;
};

TEST(CxImageCreate, RaisesDepthAndPadsRows) {
    const DepthCase cases[] = {
        {0, 10, 1, 4, 2},    {1, 10, 1, 4, 2},    {2, 9, 4, 8, 16},  {4, 3, 4, 4, 16},
        {5, 5, 8, 8, 256},   {8, 4, 8, 4, 256},   {16, 5, 24, 16, 0}, {24, 1, 24, 4, 0},
        {32, 5, 24, 16, 0},  {24, 4, 24, 12, 0},
    };
    for (const DepthCase& c : cases) {
        CxImage image;
        ASSERT_NE(image.Create(c.width, 3, c.requested), nullptr) << c.requested;
        EXPECT_EQ(image.BitsPerPixel(), c.depth) << c.requested;
        EXPECT_EQ(image.RowStride(), c.stride) << c.requested << " x " << c.width;
        EXPECT_EQ(image.PaletteSize(), c.paletteColours);
        EXPECT_EQ(image.Header().sizeImage, c.stride * 3);
        EXPECT_EQ(image.HasPalette(), c.paletteColours != 0);
    }
}

TEST(CxImageCreate, ThirtyTwoBitFiveByThreeBecomesTwentyFourBit) {
    CxImage image;
    ASSERT_NE(image.Create(5, 3, 32), nullptr);
    EXPECT_EQ(image.RowStride(), 16u);
    EXPECT_EQ(image.Header().sizeImage, 48u);
    // The header plus the pixels; a 24-bit image has no palette between them.
    EXPECT_EQ(image.BlockSize(), 40u + 48u);
    const BitmapInfoHeader& h = image.Header();
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(h.xPelsPerMeter, 3780);
    EXPECT_EQ(h.clrImportant, 0u);
}

TEST(CxImageCreate, ZeroSizeLeavesTheImageEmpty) {
    CxImage image;
    // Starts from a valid image, so the checks below show that a failed Create also discards the
    // picture held before.
    ASSERT_NE(image.Create(4, 4, 24), nullptr);
    EXPECT_EQ(image.Create(0, 4, 24), nullptr);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.Create(4, 0, 8), nullptr);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.RowPointer(0), nullptr);
    EXPECT_EQ(image.PixelColour(0, 0), RgbQuad{});
}

TEST(CxImagePixels, TwentyFourBitLayoutIsBottomUpBlueGreenRed) {
    CxImage image;
    image.Create(3, 2, 24);
    image.SetPixelColour(2, 1, MakeColour(0x11, 0x22, 0x33));  // top row, rightmost pixel
    const uint8_t* row1 = image.RowPointer(1);
    // Rows are stored from the bottom up, so y = 1 is the top row of two. It starts one stride
    // into the data: 3 * 3 = 9 bytes, padded to 12.
    ASSERT_EQ(row1, image.PixelData() + image.RowStride());
    // Pixel 2 starts at byte 2 * 3 = 6, with blue first.
    EXPECT_EQ(row1[6], 0x33);
    EXPECT_EQ(row1[7], 0x22);
    EXPECT_EQ(row1[8], 0x11);
    EXPECT_EQ(image.RowPointer(2), nullptr);
    EXPECT_EQ(image.PixelColour(2, 1), (RgbQuad{0x33, 0x22, 0x11, 0}));
}

TEST(CxImagePixels, OutsideReadsPixelZeroZeroAndWritesAreIgnored) {
    CxImage image = test::SolidImage(4, 3, MakeColour(9, 9, 9));
    // Gives pixel (0, 0) a colour of its own; otherwise a read that fell back to some other pixel
    // would look the same.
    image.SetPixelColour(0, 0, MakeColour(1, 2, 3));
    const std::vector<Point> outside = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {100, 100}};
    for (Point p : outside) {
        EXPECT_EQ(ToColourRef(image.PixelColour(p.x, p.y)), MakeColour(1, 2, 3)) << p.x << "," << p.y;
        image.SetPixelColour(p.x, p.y, MakeColour(200, 200, 200));
    }
    // Scans the whole image, because an outside write that was clamped or wrapped would land on
    // some valid pixel.
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_NE(ToColourRef(image.PixelColour(x, y)), MakeColour(200, 200, 200));
        }
    }
}

TEST(CxImagePalette, OneBitPixelNineOfRowZeroIsBitSixOfTheSecondByte) {
    CxImage image;
    image.Create(10, 2, 1);
    std::memset(image.PixelData(), 0, image.Header().sizeImage);  // rows start uncleared
    EXPECT_EQ(image.RowStride(), 4u);
    // The leftmost pixel is the top bit: column 9 is byte 9 / 8 = 1, bit 7 - 9 % 8 = 6, which is
    // 0x40.
    image.SetPixelIndex(9, 0, 1);
    EXPECT_EQ(image.RowPointer(0)[1], 0x40);
    EXPECT_EQ(image.PixelIndex(9, 0), 1);
    image.SetPixelIndex(8, 0, 1);
    // Clearing column 9 must leave its neighbour in the same byte, column 8 at 0x80, untouched.
    image.SetPixelIndex(9, 0, 0);
    EXPECT_EQ(image.RowPointer(0)[1], 0x80);
}

TEST(CxImagePalette, FourBitUsesHighNibbleForEvenColumns) {
    CxImage image;
    image.Create(3, 1, 4);
    std::memset(image.PixelData(), 0, image.Header().sizeImage);
    image.SetPixelIndex(0, 0, 0xA);
    image.SetPixelIndex(1, 0, 0x5);
    image.SetPixelIndex(2, 0, 0xF);
    EXPECT_EQ(image.RowPointer(0)[0], 0xA5);
    // Column 2 fills only the high half of the second byte; the low half is still zero from the
    // memset.
    EXPECT_EQ(image.RowPointer(0)[1], 0xF0);
    EXPECT_EQ(image.PixelIndex(1, 0), 0x5);
}

TEST(CxImagePalette, SetPixelColourStoresNearestEntryEarlierOnTies) {
    CxImage image;
    image.Create(2, 2, 8);
    image.SetPaletteColour(3, RgbQuad{0, 0, 100, 0});   // red 100
    image.SetPaletteColour(7, RgbQuad{0, 0, 120, 0});   // red 120
    image.SetPaletteColour(9, RgbQuad{50, 60, 70, 0});
    image.SetPixelColour(0, 0, MakeColour(70, 60, 50));  // exactly entry 9
    EXPECT_EQ(image.PixelIndex(0, 0), 9);
    // Red 110 is 10 away from both entries, so the lower index wins. Reading the pixel back gives
    // the palette's 100, not the 110 that was asked for.
    image.SetPixelColour(1, 0, MakeColour(110, 0, 0));  // halfway between 3 and 7
    EXPECT_EQ(image.PixelIndex(1, 0), 3);
    EXPECT_EQ(ToColourRef(image.PixelColour(1, 0)), MakeColour(100, 0, 0));
    EXPECT_EQ(image.PaletteColour(256), RgbQuad{});
}

TEST(CxImagePalette, NearestCacheFollowsPaletteChanges) {
    CxImage image;
    image.Create(1, 1, 8);
    image.SetPaletteColour(1, RgbQuad{0, 0, 200, 0});
    // This lookup has to come before the palette changes: it gives the cache an answer, index 1,
    // that the next two calls make stale.
    EXPECT_EQ(image.NearestPaletteIndex(RgbQuad{0, 0, 200, 0}), 1);
    image.SetPaletteColour(2, RgbQuad{0, 0, 200, 0});
    // With entry 1 now black, only entry 2 still matches exactly, so an answer of 1 below would
    // mean the cache was not refreshed.
    image.SetPaletteColour(1, RgbQuad{0, 0, 0, 0});
    EXPECT_EQ(image.NearestPaletteIndex(RgbQuad{0, 0, 200, 0}), 2);
}

TEST(CxImageValue, CopiesAreDeepAndMovesEmptyTheSource) {
    CxImage original = test::SolidImage(3, 3, MakeColour(5, 6, 7));
    CxImage copy = original;
    // Writing to the copy while the original keeps its colour shows that the two do not share
    // pixel memory.
    copy.SetPixelColour(1, 1, MakeColour(1, 1, 1));
    EXPECT_EQ(ToColourRef(original.PixelColour(1, 1)), MakeColour(5, 6, 7));
    EXPECT_EQ(ToColourRef(copy.PixelColour(1, 1)), MakeColour(1, 1, 1));

    CxImage moved = std::move(copy);
    EXPECT_TRUE(copy.IsEmpty());  // NOLINT(bugprone-use-after-move): moved-from state is specified
    EXPECT_EQ(moved.Width(), 3u);
    EXPECT_EQ(ToColourRef(moved.PixelColour(1, 1)), MakeColour(1, 1, 1));
    EXPECT_TRUE(moved.Release());
    EXPECT_TRUE(moved.IsEmpty());
}

}  // namespace
}  // namespace vardel
