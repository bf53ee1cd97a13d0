/*
 * Checks how TextRecog cuts a strip of pixels into letters, names each letter, and turns the text
 * into a number. The pictures are drawn from the decoded letter table, so a drawn glyph carries
 * exactly a table letter's ink. Read stores its strip in the global locationState.windowCapture
 * before it asks for text; that is the only way the picture reaches the reader, so the order
 * matters. The last test goes through GameScreen instead and paints a whole page at offsets from
 * an anchor point.
 */
#include "vision/text_recog.h"

#include <gtest/gtest.h>

#include "locate/game_screen.h"
#include "locate/location_state.h"
#include "platform/sim/sim_platform.h"
#include "res/letter_table.h"
#include "support/test_images.h"
#include "vision/capture.h"

namespace vardel {
namespace {

constexpr ColourRef kWhite = MakeColour(255, 255, 255);
constexpr ColourRef kBlack = MakeColour(0, 0, 0);

const std::vector<LetterGlyph>& Letters() {
    // Decoded once and kept for the whole run, so the references Glyph hands out stay valid.
    static const std::vector<LetterGlyph> letters = DecodeLetterTable();
    return letters;
}

// The first table letter of a character in the tall (13-row) cut.
const LetterGlyph& Glyph(char c) {
    for (const LetterGlyph& g : Letters()) {
        if (g.character == c && g.height >= 12) return g;
    }
    // Reached only when no cut of the character is 12 rows or taller; the first shorter one then
    // serves.
    for (const LetterGlyph& g : Letters()) {
        if (g.character == c) return g;
    }
    throw std::logic_error("no such letter");
}

// Draws a glyph's ink with its left blank column at x; returns its width.
int32_t Draw(CxImage& image, const LetterGlyph& g, int32_t x, int32_t y, ColourRef ink) {
    for (int32_t gy = 0; gy < g.height; ++gy) {
        for (int32_t gx = 0; gx < g.width; ++gx) {
            // Blank pixels are left alone, so a glyph whose blank column overlaps its neighbour's
            // erases nothing.
            if (g.Ink(gx, gy)) test::SetPixel(image, x + gx, y + gy, ink);
        }
    }
    return g.width;
}

class TextRecogTest : public ::testing::Test {
protected:
    void SetUp() override { game = sim.desktop.CreateTopLevel({"Game", "C", Rect{0, 0, 400, 300}}); }

    std::string Read(const CxImage& strip) {
        locationState.windowCapture = strip;
        TextRecog reader(sim.ports, LetterTable);
        reader.SetSource(game, kLetterFontId);
        return reader.ReadText(Rect{0, 0, static_cast<int32_t>(strip.Width()) - 1, static_cast<int32_t>(strip.Height()) - 1},
                               kWhite, kBlack, 25);
    }

    sim::SimPlatform sim;
    WindowHandle game;
};

TEST_F(TextRecogTest, CuttingRules) {
    struct Case {
        const char* name;
        std::string letters;   // '?' draws a blob no letter matches
        int32_t firstX;        // where the first letter's left blank column goes
        int32_t gap;           // added to each letter's width - 1 (0: one shared blank column)
        std::string expected;
    };
    const Case cases[] = {
        {"one shared blank column", "123", 2, 0, "123"},
        {"wider gaps", "905", 2, 3, "905"},
        {"plus is read", "+25", 2, 1, "+25"},
        {"an unknown letter", "1?5", 2, 1, "1.5"},
        {"ink on the first column is never read", "78", -1, 1, "8"},
        {"touching letters are one letter", "44", 2, -1, "."},
    };
    for (const Case& c : cases) {
        CxImage strip = test::SolidImage(80, 16, kBlack);
        // A firstX of -1 puts the left blank column off the strip and the first ink on column 0:
        // the '7' is lost and only the '8' is read.
        int32_t x = c.firstX;
        for (char ch : c.letters) {
            // The blob inks columns 1 to 5 of a 7-column cell, which leaves one blank column on
            // each side as a table letter has.
            int32_t width = 7;
            if (ch == '?') {
                for (int32_t y = 2; y < 12; ++y)
                    for (int32_t bx = 1; bx < 6; ++bx) test::SetPixel(strip, x + bx, y, kWhite);
            } else {
                width = Draw(strip, Glyph(ch), x, 1, kWhite);
            }
            // With gap 0 the next letter's left blank column falls on this one's right blank
            // column. With gap -1 its first ink column falls there instead, so no blank column is
            // left to cut at and "44" comes out as a single unknown letter.
            x += width - 1 + c.gap;
        }
        EXPECT_EQ(Read(strip), c.expected) << c.name;
    }
}

TEST_F(TextRecogTest, ALetterReachingTheLastColumnEndsTheReading) {
    CxImage strip = test::SolidImage(20, 16, kBlack);
    Draw(strip, Glyph('1'), 1, 1, kWhite);
    // x is 21 - width, so the glyph's right blank column would land on 20, one past the strip's
    // last column 19. With no blank column to close it, the letter is left out altogether, not
    // read as '.'.
    Draw(strip, Glyph('2'), 20 - Glyph('2').width + 1, 1, kWhite);  // its right blank column is cut off
    EXPECT_EQ(Read(strip), "1");
    EXPECT_EQ(Read(test::SolidImage(20, 16, kBlack)), "");
}

TEST_F(TextRecogTest, NearColoursBecomeInk) {
    CxImage strip = test::SolidImage(30, 16, MakeColour(10, 10, 10));
    // Red 230 is 25 below white, exactly the 25 Read passes to ReadText, so the limit itself still
    // counts as ink. The ground is 245 away and stays background.
    Draw(strip, Glyph('6'), 2, 1, MakeColour(230, 240, 255));
    EXPECT_EQ(Read(strip), "6");
}

TEST(TextRecogNumber, DigitsOnly) {
    // Characters other than digits are dropped, so "1.5" gives 15, and a minus counts only at the
    // front, so "1-2" gives 12. Oversized values stop at 2147483647 either way, one short of the
    // int32_t minimum on the negative side.
    const std::pair<std::string, int32_t> cases[] = {
        {"", 0}, {"25", 25}, {"+25", 25}, {"1.5", 15}, {"-12", -12}, {"1-2", 12}, {"...", 0},
        {"99999999999999", 2147483647}, {"-99999999999999", -2147483647},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(TextRecog::ToNumber(text), number) << text;
}

TEST(TextRecogClassify, EveryTableLetterReadsBackAsTheFirstOfItsKind) {
    sim::SimPlatform sim;
    TextRecog reader(sim.ports, LetterTable);
    reader.SetSource(WindowHandle{}, kLetterFontId);
    for (const LetterGlyph& g : Letters()) {
        CxImage letter = test::SolidImage(g.width, g.height, kBlack);
        Draw(letter, g, 0, 0, kWhite);
        // Compares characters, not table positions, so a character with several cuts passes
        // whichever of them matched.
        EXPECT_EQ(reader.ClassifyLetter(letter, kBlack), g.character);
    }
    // Another font has no letters.
    reader.SetSource(WindowHandle{}, 2002);
    EXPECT_EQ(reader.ClassifyLetter(test::SolidImage(3, 3, kWhite), kBlack), '.');
}

TEST_F(TextRecogTest, TokensAndScoreOfTheEndScreen) {
    GameScreen screen(sim.ports);
    screen.gameWindow = game;
    screen.anchorX = 300;
    screen.anchorY = 250;
    CxImage page = test::SolidImage(400, 300, MakeColour(20, 60, 30));
    // Score on grey (rows y-172..y-149), tokens on black (rows y-151..y-128).
    for (int32_t y = 250 - 172; y <= 250 - 152; ++y)
        for (int32_t x = 300 - 221; x <= 300 - 108; ++x) test::SetPixel(page, x, y, MakeColour(120, 120, 120));
    // Rows 99 to 122. The two areas share rows 99 to 101, which are black here, so the score must
    // read correctly with some black below its grey.
    for (int32_t y = 250 - 151; y <= 250 - 128; ++y)
        for (int32_t x = 300 - 221; x <= 300 - 108; ++x) test::SetPixel(page, x, y, kBlack);
    int32_t x = 300 - 218;
    // Each step is the width less one, so neighbours share a blank column. The '+' is gone once
    // the text becomes a number.
    for (char c : std::string("+4096")) x += Draw(page, Glyph(c), x, 250 - 147, kWhite) - 1;
    x = 300 - 218;
    for (char c : std::string("123450")) x += Draw(page, Glyph(c), x, 250 - 169, kWhite) - 1;
    locationState.windowCapture = page;
    EXPECT_EQ(screen.ReadEndTokens(), 4096);
    EXPECT_EQ(screen.ReadEndScore(), 123450);
}

}  // namespace
}  // namespace vardel
