#include "res/letter_table.h"

#include <gtest/gtest.h>

#include <string>

#include "locate/location_state.h"
#include "platform/sim/sim_platform.h"
#include "tests/support/test_images.h"
#include "vision/capture.h"
#include "vision/text_recog.h"

namespace vardel {
namespace {

const std::vector<LetterGlyph>& Letters() {
    static const std::vector<LetterGlyph> letters = DecodeLetterTable();
    return letters;
}

// Index of entry n (1-based) in the table, found by walking the letter codes.
size_t EntryStart(int n) {
    size_t at = 3;
    for (int entry = 1; entry < n; ++entry) {
        while (LetterTable[at] >= 0) ++at;
        ++at;
    }
    return at;
}

std::vector<int32_t> EntryValues(int n) {
    const size_t from = EntryStart(n);
    size_t to = from;
    while (LetterTable[to] >= 0) ++to;
    return {LetterTable.begin() + static_cast<ptrdiff_t>(from), LetterTable.begin() + static_cast<ptrdiff_t>(to) + 1};
}

TEST(LetterTable, FramingAndTheEntriesWrittenOut) {
    EXPECT_EQ(LetterTable.size(), 2953u);
    EXPECT_EQ(LetterTable[0], 2001);
    EXPECT_EQ(LetterTable[1], 75);
    EXPECT_EQ(LetterTable[2], 0);
    EXPECT_EQ(LetterTable[2952], 2000);
    EXPECT_EQ(LetterTable[2951], -9);
    EXPECT_EQ(LetterTable[2950], 0);

    const std::vector<int32_t> seven = {1, 7, 1, 0, 1, 7, 1, 0, 7, 1, 1, 0, 6, 1, 2, 0, 5, 2, 2, 0, 5, 1, 3, 0,
                                        5, 1, 3, 0, 4, 1, 4, 0, 4, 1, 4, 0, 4, 1, 4, 0, 3, 1, 5, 0, 3, 1, 5, 0,
                                        3, 1, 5, 0, -7};
    EXPECT_EQ(EntryValues(1), seven);
    std::vector<int32_t> plus;
    for (int i = 0; i < 3; ++i) plus.insert(plus.end(), {4, 2, 4, 0});
    for (int i = 0; i < 3; ++i) plus.insert(plus.end(), {1, 8, 1, 0});
    for (int i = 0; i < 3; ++i) plus.insert(plus.end(), {4, 2, 4, 0});
    plus.push_back(-43);
    EXPECT_EQ(EntryValues(48), plus);
    EXPECT_EQ(EntryValues(22), EntryValues(49));
    // Nothing but the 55 letters lies between the header and the end marker.
    EXPECT_EQ(EntryStart(56), 2952u);
}

TEST(LetterTable, LettersInOrderWithTheirSizes) {
    struct Group {
        int first, last, height, minWidth, maxWidth;
        std::string characters;
    };
    const Group groups[] = {
        {1, 10, 13, 6, 10, "7105386249"}, {11, 23, 13, 7, 10, "5112635719804"}, {24, 35, 9, 6, 8, "759163804642"},
        {36, 47, 10, 6, 8, "701129894365"},  {48, 48, 9, 10, 10, "+"},           {49, 55, 13, 10, 10, "0356789"},
    };
    ASSERT_EQ(Letters().size(), 55u);
    for (const Group& g : groups) {
        for (int n = g.first; n <= g.last; ++n) {
            const LetterGlyph& letter = Letters()[static_cast<size_t>(n - 1)];
            SCOPED_TRACE("entry " + std::to_string(n));
            EXPECT_EQ(letter.character, g.characters[static_cast<size_t>(n - g.first)]);
            EXPECT_EQ(letter.height, n == 2 ? 12 : g.height);
            EXPECT_GE(letter.width, g.minWidth);
            EXPECT_LE(letter.width, g.maxWidth);
        }
    }
}

// Every row has the letter's width (checked by the decoder's rectangular picture) and
// the shape survives the reader's cutting: blank outer columns, no blank column inside
// (it would split the letter), ink in the top and bottom rows (the reader trims to ink).
TEST(LetterTable, EveryLetterIsCutAsOnePiece) {
    for (size_t i = 0; i < Letters().size(); ++i) {
        const LetterGlyph& letter = Letters()[i];
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        ASSERT_EQ(letter.ink.size(), static_cast<size_t>(letter.width * letter.height));
        for (int32_t x = 0; x < letter.width; ++x) {
            bool columnInk = false;
            for (int32_t y = 0; y < letter.height; ++y) columnInk = columnInk || letter.Ink(x, y);
            EXPECT_EQ(columnInk, x != 0 && x != letter.width - 1) << "column " << x;
        }
        for (int32_t y : {0, letter.height - 1}) {
            bool rowInk = false;
            for (int32_t x = 0; x < letter.width; ++x) rowInk = rowInk || letter.Ink(x, y);
            EXPECT_TRUE(rowInk) << "row " << y;
        }
    }
}

TEST(LetterTable, EveryLetterReadsBackAsItself) {
    sim::SimPlatform sim;
    TextRecog reader(sim.ports, LetterTable);
    reader.SetSource(WindowHandle{0x900}, kLetterFontId);
    const ColourRef ink = MakeColour(255, 255, 255), background = MakeColour(0, 0, 0);
    for (size_t i = 0; i < Letters().size(); ++i) {
        const LetterGlyph& letter = Letters()[i];
        const CxImage picture = test::MakeImage(letter.width, letter.height, [&](int32_t x, int32_t y) {
            return letter.Ink(x, y) ? ink : background;
        });
        EXPECT_EQ(reader.ClassifyLetter(picture, background), letter.character) << "entry " << i + 1;
        // Only the two wide zeros are the same picture; any other pair would credit the
        // later letter to the earlier one.
        for (size_t j = 0; j < i; ++j) {
            const bool same = Letters()[j].width == letter.width && Letters()[j].ink == letter.ink;
            EXPECT_EQ(same, j == 21 && i == 48) << "entries " << j + 1 << " and " << i + 1;
        }
    }
}

TEST(LetterTable, DrawnNumbersReadBackThroughTheCutter) {
    // Letters 11..23 side by side, each sharing a blank column with the next, white on black.
    CxImage strip = test::SolidImage(160, 20, MakeColour(0, 0, 0));
    int32_t x = 2;
    std::string expected;
    for (size_t i = 10; i < 23; ++i) {
        const LetterGlyph& letter = Letters()[i];
        for (int32_t y = 0; y < letter.height; ++y)
            for (int32_t cx = 0; cx < letter.width; ++cx)
                if (letter.Ink(cx, y)) test::SetPixel(strip, x + cx, 3 + y, MakeColour(255, 255, 255));
        x += letter.width - 1;
        expected += letter.character;
    }
    sim::SimPlatform sim;
    TextRecog reader(sim.ports, LetterTable);
    reader.SetSource(WindowHandle{0x900}, kLetterFontId);
    locationState.windowCapture = strip;
    EXPECT_EQ(reader.ReadText(Rect{0, 0, 159, 19}, MakeColour(255, 255, 255), MakeColour(0, 0, 0), 25), expected);
}

}  // namespace
}  // namespace vardel
