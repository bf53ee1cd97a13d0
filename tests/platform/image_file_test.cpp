/*
 * Feeds bitmap and PNG files to the image reader and checks the decoded pixels, the row layout and
 * the reasons given for refusal. Some inputs are seed files; others are built in memory or made by
 * patching header bytes of a good bitmap, then written to a temporary folder, because the reader
 * takes a path. The last case passes a callback that sees the declared dimensions and can refuse
 * the image.
 */
#include "platform/files/image_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_images.h"

namespace vardel {
namespace {

std::string SeedPath(const char* name) { return std::string(VARDEL_FUZZ_SEEDS) + "/" + name; }

// Binary mode keeps the bytes exact. The stream is a temporary, so it is flushed and closed at the
// end of its statement, before the caller gets the path and reads the file.
std::string WriteTemp(const test::TempFolder& folder, const std::string& name, const std::string& bytes) {
    const auto path = folder.Path() / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Overwrites four existing bytes, lowest first, and does not grow the string, so at + 4 must not
// exceed its size. For example 100000, which is 0x000186A0, is stored as A0 86 01 00.
void PutLittleEndian(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(ReadImageFile, FormatsBecomeTopDownCorrectTwentyFourBitImages) {
    struct Case {
        const char* file;
        Size size;
        Point probe;
        ColourRef colour;
    };
    const Case cases[] = {
        {"true24.bmp", {5, 4}, {1, 1}, MakeColour(0, 0, 255)},
        {"alpha32.bmp", {3, 3}, {0, 0}, MakeColour(255, 255, 255)},
        {"palette.bmp", {6, 2}, {2, 1}, MakeColour(0, 0, 0)},
        {"rgb.png", {3, 2}, {2, 1}, MakeColour(255, 165, 0)},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto image = files::ReadImageFile(SeedPath(c.file), error);
        ASSERT_TRUE(image) << c.file << ": " << error;
        EXPECT_EQ(image->BitsPerPixel(), 24u);
        // The outer parentheses keep the macro from splitting its arguments at the comma inside
        // the braces. The casts are needed because braces refuse a narrowing from unsigned to
        // signed.
        EXPECT_EQ((Size{static_cast<int32_t>(image->Width()), static_cast<int32_t>(image->Height())}), c.size) << c.file;
        EXPECT_EQ(test::GetPixel(*image, c.probe.x, c.probe.y), c.colour) << c.file;
    }
}

// A bottom-up 32-bit bitmap file of 5 x 3 with a partly transparent alpha channel:
// pixel (x, row from the bottom r) has blue 10x + 1, green 20r + 2, red 7 and alpha 0x80.
std::string ThirtyTwoBitFiveByThreeBitmap() {
    // File header, info header and 5 x 3 pixels of 4 bytes, 114 bytes in all. Rows of 20 bytes are
    // already a multiple of four, so they need no padding, and header fields not set below stay
    // zero.
    std::string bytes(14 + 40 + 60, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittleEndian(bytes, 2, static_cast<uint32_t>(bytes.size()));
    PutLittleEndian(bytes, 10, 14 + 40);
    PutLittleEndian(bytes, 14, 40);  // header size
    PutLittleEndian(bytes, 18, 5);   // width
    PutLittleEndian(bytes, 22, 3);   // height: rows bottom-up
    // One write fills two neighbouring 16-bit fields: the planes at offset 26 and the depth at
    // offset 28.
    PutLittleEndian(bytes, 26, 1 | (32u << 16));  // one plane, 32 bits per pixel
    PutLittleEndian(bytes, 34, 60);  // size of the pixel data; compression 0 (none) before it
    for (uint32_t r = 0; r < 3; ++r) {
        for (uint32_t x = 0; x < 5; ++x) {
            // Blue sits in the lowest byte and so comes first in the file. Pixel (4, 2) has blue
            // 41, green 42, red 7 and alpha 0x80.
            const uint32_t blueGreenRedAlpha = (10 * x + 1) | ((20 * r + 2) << 8) | (7u << 16) | (0x80u << 24);
            PutLittleEndian(bytes, 54 + 4 * (5 * r + x), blueGreenRedAlpha);
        }
    }
    return bytes;
}

TEST(ReadImageFile, ThirtyTwoBitFiveByThreeLoadsAsTwentyFourBit) {
    const test::TempFolder folder("image-file");
    std::string error;
    const auto image = files::ReadImageFile(WriteTemp(folder, "alpha-5x3.bmp", ThirtyTwoBitFiveByThreeBitmap()), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->BitsPerPixel(), 24u);
    // Five pixels of 3 bytes make 15, rounded up to a multiple of four: 16 bytes a row, and 48 for
    // the three rows.
    EXPECT_EQ(image->RowStride(), 16u);
    EXPECT_EQ(image->Header().sizeImage, 48u);
    ASSERT_EQ(image->Width(), 5u);
    ASSERT_EQ(image->Height(), 3u);
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t x = 0; x < 5; ++x) {
            // The colours must arrive unscaled by the 0x80 alpha, and the fourth byte must be 0.
            // The row passed to PixelColour counts from the bottom, as in the file.
            const RgbQuad expected{static_cast<uint8_t>(10 * x + 1), static_cast<uint8_t>(20 * r + 2), 7, 0};
            EXPECT_EQ(image->PixelColour(x, r), expected) << x << "," << r;
        }
    }
}

TEST(ReadImageFile, BadFilesGiveAReasonNotACrash) {
    const test::TempFolder folder("image-file");
    const std::string good = ReadBytes(SeedPath("true24.bmp"));
    std::string huge = good;
    PutLittleEndian(huge, 18, 100000);  // width
    std::string deep = good;
    deep[28] = 7;  // bits per pixel
    std::string negative = good;
    // The lowest signed 32-bit value: negating it does not fit in 32 bits, so it cannot be turned
    // into a usable width.
    PutLittleEndian(negative, 18, 0x80000000u);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""}, {"header only", good.substr(0, 20)}, {"huge", huge}, {"depth 7", deep},
        {"negative width", negative}, {"text", "just some text, not a picture"},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(files::ReadImageFile(WriteTemp(folder, name, bytes), error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    EXPECT_FALSE(files::ReadImageFile("/no/such/file.bmp", error));
    EXPECT_FALSE(error.empty());
    // Pixel data cut short is refused, not read as black: true24.bmp is 5 x 4 in 16-byte
    // rows after a 54-byte header.
    const auto cut = files::ReadImageFile(WriteTemp(folder, "short", good.substr(0, good.size() - 20)), error);
    EXPECT_FALSE(cut);
    // Rows of 15 bytes are padded to 16, so the declared length is 54 + 4 * 16 = 118. The message
    // must give both the length found and the length declared.
    EXPECT_EQ(error, "the file is cut short: " + std::to_string(good.size() - 20) + " bytes, its header declares 118");
}

TEST(ReadImageFile, ATopDownBitmapReadsAsTheSamePicture) {
    const test::TempFolder folder("image-file");
    const std::string bottomUp = ThirtyTwoBitFiveByThreeBitmap();
    std::string topDown = bottomUp;
    // A negative height marks rows stored from the top down, so the picture is still 3 rows high.
    PutLittleEndian(topDown, 22, static_cast<uint32_t>(-3));
    // Reverses the 20-byte rows: row 0 is taken from offset 94 and row 2 from offset 54. Copying
    // from the untouched string matters, since topDown's first row is already overwritten when the
    // last one is filled.
    for (size_t row = 0; row < 3; ++row) topDown.replace(54 + 20 * row, 20, bottomUp, 54 + 20 * (2 - row), 20);
    std::string error;
    const auto expected = files::ReadImageFile(WriteTemp(folder, "bottom-up.bmp", bottomUp), error);
    const auto image = files::ReadImageFile(WriteTemp(folder, "top-down.bmp", topDown), error);
    ASSERT_TRUE(image) << error;
    ASSERT_TRUE(expected);
    // The form of std::equal with both end pointers also fails when the block sizes differ, and
    // never reads past the shorter block.
    EXPECT_TRUE(std::equal(image->Block(), image->Block() + image->BlockSize(), expected->Block(), expected->Block() + expected->BlockSize()));
}

TEST(ReadImageFile, TheDeclaredSizeIsCheckedBeforeAnyPixelIsDecoded) {
    const test::TempFolder folder("image-file");
    std::string huge = ReadBytes(SeedPath("true24.bmp"));
    // The header now claims 16384 x 16384 while the file keeps the few pixels of the seed. Getting
    // the callback's own text back, not the message about a file cut short, shows that the
    // callback is asked before the length is judged.
    PutLittleEndian(huge, 18, 16384);
    PutLittleEndian(huge, 22, 16384);
    std::vector<std::pair<uint32_t, uint32_t>> asked;
    std::string error;
    const auto image = files::ReadImageFile(WriteTemp(folder, "huge.bmp", huge), error, [&asked](uint32_t w, uint32_t h) {
        asked.emplace_back(w, h);
        return std::optional<std::string>("too large for this");
    });
    EXPECT_FALSE(image);
    EXPECT_EQ(error, "too large for this");
    // Exactly one call, with the width and height as declared.
    EXPECT_EQ(asked, (std::vector<std::pair<uint32_t, uint32_t>>{{16384, 16384}}));
}

}  // namespace
}  // namespace vardel
