/*
 * Checks template search, pixel counting, colour-pixel search, binarising, cropping and screen
 * grabbing against small synthetic pictures with known answers. The fixture tests plant a template
 * in the global window capture, register the same template with a simulated platform and search
 * through the game window's handle. Passing the desktop's handle instead makes the search read the
 * simulated screen. Tolerance and search mode come from the global recognitionState, so a test
 * sets them before it searches. Search rectangles include their right and bottom edges, and
 * expected points are the planted corner plus half the template's size, rounded down. The final
 * test reads the reference bitmaps from disk instead of drawing its own.
 */
#include "vision/matching.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "locate/location_state.h"
#include "platform/files/file_template_source.h"
#include "platform/screen_capture.h"
#include "image/image_view.h"

#include "platform/sim/sim_platform.h"
#include "support/test_images.h"
#include "vision/capture.h"

namespace vardel {
namespace {

using test::Blit;
using test::GetPixel;
using test::MakeImage;
using test::PatternedTemplate;
using test::SetPixel;
using test::SolidImage;

constexpr ColourRef kBackground = MakeColour(30, 90, 40);

// GoogleTest builds a new fixture object for each test, so the simulated desktop and its templates
// start fresh. The capture is global and outlives the fixture, which is why SetUp assigns it
// again.
class MatchingTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = sim.desktop.CreateTopLevel({"Game", "Chrome_WidgetWin_1", Rect{0, 0, 800, 600}});
        // The capture is 400 by 300 although the window is 800 by 600, so a search over the whole
        // capture runs to (399, 299).
        locationState.windowCapture = SolidImage(400, 300, kBackground);
    }

    // Forwards to the exact search with the game window as source. The rectangle's right and
    // bottom are the last column and row searched, not one past them.
    bool Find(int id, const Rect& rect, Point& at) { return FindTemplate(sim.ports, game, id, rect, at); }

    sim::SimPlatform sim;
    WindowHandle game;
};

// Halves are rounded down, which matters for the even width: 12 / 2 = 6 gives x = 106, and 27 / 2
// = 13 gives y = 63.
TEST_F(MatchingTest, ReportsTheCentreOfTheMatchInWindowCoordinates) {
    struct Case {
        int32_t w, h;
        Point expected;
    };
    for (const Case& c : {Case{11, 11, {105, 55}}, Case{12, 27, {106, 63}}}) {
        locationState.windowCapture = SolidImage(400, 300, kBackground);
        sim.templates.Add(1, PatternedTemplate(c.w, c.h));
        // The copy sits on the search rectangle's own corner. A result relative to the rectangle
        // would be (5, 5) for the first case, so the expected (105, 55) shows that the rectangle's
        // origin is added back.
        Blit(locationState.windowCapture, PatternedTemplate(c.w, c.h), 100, 50);
        Point at{-1, -1};
        ASSERT_TRUE(Find(1, Rect{100, 50, 180, 120}, at));
        EXPECT_EQ(at, c.expected);
    }
}

// Columns 20 to 30 are 11 pixels, exactly the template's width, and rows 30 to 40 likewise, so a
// single position fits.
TEST_F(MatchingTest, TemplateAsLargeAsTheRegionHasOneCandidate) {
    sim.templates.Add(1, PatternedTemplate(11, 11));
    Blit(locationState.windowCapture, PatternedTemplate(11, 11), 20, 30);
    Point at;
    EXPECT_TRUE(Find(1, Rect{20, 30, 30, 40}, at));
    EXPECT_EQ(at, (Point{25, 35}));
    // Taking one column or one row off the region leaves only 10 pixels that way, and no position
    // fits even though the copy is still in the capture.
    Point untouched{-1, -1};
    EXPECT_FALSE(Find(1, Rect{20, 30, 29, 40}, untouched));
    EXPECT_FALSE(Find(1, Rect{20, 30, 30, 39}, untouched));
    EXPECT_EQ(untouched, kAbsentPoint);
}

// A pixel matches when no channel is further from the template than the tolerance. A difference
// equal to the tolerance still passes.
TEST_F(MatchingTest, ToleranceBoundsAreInclusivePerChannel) {
    const ColourRef base = MakeColour(100, 100, 100);
    struct Case {
        int tolerance;
        ColourRef pixel;
        bool found;
    };
    // The refused cases at tolerance 25 are off by 26 in red, green and blue in turn, so a channel
    // left out of the comparison would show up as a wrong match.
    const Case cases[] = {
        {0, base, true},
        {0, MakeColour(101, 100, 100), false},
        {25, MakeColour(125, 100, 75), true},   // blue -25, green 0, red +25
        {25, MakeColour(126, 100, 100), false},
        {25, MakeColour(100, 74, 100), false},
        {25, MakeColour(100, 100, 126), false},
    };
    CxImage tmpl = PatternedTemplate(5, 5);
    // Only this pixel varies between cases, so it alone decides the result. Mid grey leaves room
    // to move 26 up or down without leaving the byte range.
    SetPixel(tmpl, 2, 2, base);
    sim.templates.Add(1, tmpl);
    for (const Case& c : cases) {
        CxImage planted = tmpl;
        SetPixel(planted, 2, 2, c.pixel);
        locationState.windowCapture = SolidImage(40, 40, kBackground);
        Blit(locationState.windowCapture, planted, 10, 10);
        recognitionState.matchTolerance = c.tolerance;
        Point at;
        EXPECT_EQ(Find(1, Rect{0, 0, 39, 39}, at), c.found) << c.tolerance << " " << std::hex << c.pixel;
    }
}

// Rows take precedence over columns. The copy at x = 150 is leftmost but starts on row 41, so it
// loses to the two on row 40, and of those x = 200 beats x = 300. The answer is (200 + 5, 40 + 5).
TEST_F(MatchingTest, TopmostThenLeftmostCopyWins) {
    const CxImage tmpl = PatternedTemplate(11, 11);
    sim.templates.Add(1, tmpl);
    Blit(locationState.windowCapture, tmpl, 200, 40);
    Blit(locationState.windowCapture, tmpl, 150, 41);  // further left, one row lower
    Blit(locationState.windowCapture, tmpl, 300, 40);  // same row, further right
    Point at;
    ASSERT_TRUE(Find(1, Rect{0, 0, 399, 299}, at));
    EXPECT_EQ(at, (Point{205, 45}));
}

// The argument 15 is a percentage of the template's pixels. Of 23 * 23 = 529 pixels that is 79.35,
// so 79 differing pixels are accepted and 80 are not.
TEST_F(MatchingTest, LooseSearchAllowsItsBudgetOfDifferingPixels) {
    const CxImage tmpl = PatternedTemplate(23, 23);
    sim.templates.Add(1, tmpl);
    for (const int differing : {79, 80}) {
        CxImage planted = tmpl;
        for (int i = 0; i < differing; ++i) {
            const int32_t cell = (i * 7) % (23 * 23);  // distinct cells: 7 and 529 are coprime
            const int32_t x = cell % 23;
            const int32_t y = cell / 23;
            // Flipping the top bit of a channel moves it by exactly 128 whatever its value, with
            // no overflow into the next channel.
            SetPixel(planted, x, y, GetPixel(tmpl, x, y) ^ 0x808080u);
        }
        locationState.windowCapture = SolidImage(60, 60, kBackground);
        Blit(locationState.windowCapture, planted, 5, 6);
        Point at{-7, -7};
        EXPECT_EQ(FindTemplateLoose(sim.ports, game, 1, Rect{0, 0, 59, 59}, 15, at), differing == 79) << differing;
        EXPECT_EQ(at, (differing == 79 ? Point{16, 17} : Point{-7, -7}));  // a failed search keeps the caller's point
        // The exact search has no such budget, so it refuses the copy with 79 differing pixels as
        // well.
        EXPECT_FALSE(FindTemplate(sim.ports, game, 1, Rect{0, 0, 59, 59}, at));
    }
}

// With 0x21 as the wanted value and a tolerance of 5, the first pixel is off by +5 and -5 and
// counts. The second has a channel at 0x27, off by 6, and does not. The third is equal, which
// makes 2.
TEST_F(MatchingTest, CountColourPixelsBoundsAreInclusive) {
    locationState.windowCapture = SolidImage(10, 10, MakeColour(0, 0, 0));
    SetPixel(locationState.windowCapture, 1, 1, MakeColour(0x26, 0x1C, 0x21));
    SetPixel(locationState.windowCapture, 2, 1, MakeColour(0x27, 0x21, 0x21));
    SetPixel(locationState.windowCapture, 3, 1, MakeColour(0x21, 0x21, 0x21));
    SetPixel(locationState.windowCapture, 9, 9, MakeColour(0x21, 0x21, 0x21));  // outside the rectangle
    EXPECT_EQ(CountColourPixels(sim.ports, game, 0x212121, Rect{0, 0, 8, 8}, 5), 2);
    // Growing the rectangle by one brings in the pixel at (9, 9), because the right and bottom
    // edges belong to it.
    EXPECT_EQ(CountColourPixels(sim.ports, game, 0x212121, Rect{0, 0, 9, 9}, 5), 3);
    // A rectangle whose right and bottom lie before its left and top holds no pixels, so the count
    // is 0 and not an error.
    EXPECT_EQ(CountColourPixels(sim.ports, game, 0x212121, Rect{5, 5, 4, 4}, 5), 0);
}

// A rectangle may run past the capture on either side. The part outside is treated as black pixels
// instead of being clipped away, and so it takes part in counts.
TEST_F(MatchingTest, RegionsOutsideTheCaptureReadAsBlack) {
    locationState.windowCapture = SolidImage(20, 20, kBackground);
    const CxImage tmpl = PatternedTemplate(5, 5);
    sim.templates.Add(1, tmpl);
    Blit(locationState.windowCapture, tmpl, 15, 15);
    Point at;
    ASSERT_TRUE(Find(1, Rect{10, 10, 40, 40}, at));
    EXPECT_EQ(at, (Point{17, 17}));
    // Columns 18 and 19 hold background while 20 and 21 lie past the 20-pixel capture, hence 2.
    // The next rectangle lies wholly at negative coordinates and counts its full 5 * 5 = 25.
    EXPECT_EQ(CountColourPixels(sim.ports, game, MakeColour(0, 0, 0), Rect{18, 0, 21, 0}, 0), 2);
    EXPECT_EQ(CountColourPixels(sim.ports, game, MakeColour(0, 0, 0), Rect{-5, -5, -1, -1}, 0), 25);
}

// With the desktop as source, the rectangle and the result are in screen coordinates: window
// origin 300 plus 40 in the picture plus 5 gives x = 345, and 200 + 50 + 5 gives y = 255. The
// rectangle also starts outside the window.
TEST_F(MatchingTest, DesktopSourceSearchesTheScreen) {
    const WindowHandle other = sim.desktop.CreateTopLevel({"Other", "Notepad", Rect{300, 200, 400, 300}});
    const CxImage tmpl = PatternedTemplate(11, 11);
    CxImage picture = SolidImage(100, 100, kBackground);
    Blit(picture, tmpl, 40, 50);
    sim.desktop.SetPicture(other, picture);
    sim.templates.Add(1, tmpl);
    Point at;
    ASSERT_TRUE(FindTemplate(sim.ports, sim.desktop.DesktopWindow(), 1, Rect{250, 150, 450, 350}, at));
    EXPECT_EQ(at, (Point{345, 255}));
}

// A search that cannot run returns false and leaves the caller's point alone. The preset differs
// from the -1 values used elsewhere, so a stray write of an absent marker would be noticed.
TEST_F(MatchingTest, BadInputFindsNothing) {
    sim.templates.Add(1, PatternedTemplate(11, 11));
    Blit(locationState.windowCapture, PatternedTemplate(11, 11), 0, 0);
    const Point preset{-7, -7};
    // Right is one less than left in the first and bottom one less than top in the second. With
    // inclusive edges that means a width or height of zero.
    const Rect inverted[] = {{10, 0, 9, 20}, {0, 10, 20, 9}};
    for (const Rect& r : inverted) {
        Point at = preset;
        EXPECT_FALSE(Find(1, r, at));
        EXPECT_EQ(at, preset);
        EXPECT_EQ(CountColourPixels(sim.ports, game, kBackground, r, 0), 0);
    }
    Point at = preset;
    EXPECT_FALSE(Find(99, Rect{0, 0, 100, 100}, at));  // unknown template id
    EXPECT_TRUE(LoadTemplate(sim.ports, 99).IsEmpty());
    EXPECT_FALSE(Find(1, Rect{0, 0, 5, 5}, at));  // region smaller than the template
    // An empty capture is not read as black. At tolerance 255 any pixel would match, so the count
    // of 0 below shows that nothing was scanned.
    locationState.windowCapture.Release();
    EXPECT_FALSE(Find(1, Rect{0, 0, 100, 100}, at));
    EXPECT_EQ(CountColourPixels(sim.ports, game, 0, Rect{0, 0, 10, 10}, 255), 0);
    EXPECT_EQ(at, preset);
    // A failed screen capture is reported as an ordinary miss.
    sim.desktop.SetCaptureFails(true);
    EXPECT_FALSE(FindTemplate(sim.ports, sim.desktop.DesktopWindow(), 1, Rect{0, 0, 100, 100}, at));
}

// An 8-bit copy of a 24-bit picture whose colours are all in its palette, each entry's
// reserved byte set to `reserved`.
CxImage ToPaletteImage(const CxImage& picture, uint8_t reserved = 0) {
    CxImage paletted;
    paletted.Create(picture.Width(), picture.Height(), 8);
    // A fresh palette entry is spent on each pixel, with no sharing of equal colours. The counter
    // is one byte, so a picture may have at most 256 pixels; the largest used here has 12 * 12 =
    // 144.
    uint8_t used = 0;
    for (int32_t y = 0; y < static_cast<int32_t>(picture.Height()); ++y) {
        for (int32_t x = 0; x < static_cast<int32_t>(picture.Width()); ++x) {
            // Reading and writing with the same x and y keeps the rows in order, whichever end the
            // image class counts them from.
            RgbQuad c = picture.PixelColour(x, y);
            c.reserved = reserved;
            paletted.SetPaletteColour(used, c);
            paletted.SetPixelIndex(x, y, used);
            ++used;
        }
    }
    return paletted;
}

// With a palette template the tolerance is not applied: the colours must be equal.
TEST_F(MatchingTest, PaletteImagesCompareExactly) {
    const CxImage tmpl24 = MakeImage(3, 3, [](int32_t x, int32_t y) { return MakeColour(static_cast<uint8_t>(10 * x + 1), static_cast<uint8_t>(10 * y + 1), 5);
    });
    sim.templates.Add(1, ToPaletteImage(tmpl24));
    Blit(locationState.windowCapture, tmpl24, 50, 60);
    CxImage near = tmpl24;
    SetPixel(near, 1, 1, GetPixel(tmpl24, 1, 1) + 1);
    Blit(locationState.windowCapture, near, 20, 10);  // higher, but one channel off by one
    // If this tolerance were used, the near copy would win by being higher, and the centre would
    // be (21, 11).
    recognitionState.matchTolerance = 50;
    Point at;
    ASSERT_TRUE(Find(1, Rect{0, 0, 399, 299}, at));
    EXPECT_EQ(at, (Point{51, 61}));
    // The near copy differs in one pixel of nine, far inside a 50 per cent budget, yet the loose
    // search passes it over too.
    EXPECT_TRUE(FindTemplateLoose(sim.ports, game, 1, Rect{0, 0, 399, 299}, 50, at));
    EXPECT_EQ(at, (Point{51, 61}));

    // A palette capture is cut and compared the same way.
    locationState.windowCapture = ToPaletteImage(MakeImage(12, 12, [&](int32_t x, int32_t y) {
        // The 3 by 3 block starts at (4, 5), which puts its centre at (5, 6).
        return (x >= 4 && x < 7 && y >= 5 && y < 8) ? GetPixel(tmpl24, x - 4, y - 5) : MakeColour(0, 0, 200);
    }));
    sim.templates.Add(2, tmpl24);
    ASSERT_TRUE(Find(2, Rect{0, 0, 11, 11}, at));
    EXPECT_EQ(at, (Point{5, 6}));
    // The 12 by 12 capture has 144 pixels, and the nine of the planted block have blue 5 instead
    // of 200.
    EXPECT_EQ(CountColourPixels(sim.ports, game, MakeColour(0, 0, 200), Rect{0, 0, 11, 11}, 0), 144 - 9);
}

// The reserved byte of a palette entry is no part of its colour, on either side.
TEST_F(MatchingTest, PaletteEntriesCompareRedGreenBlueOnly) {
    const CxImage tmpl24 = MakeImage(3, 2, [](int32_t x, int32_t y) {
        return MakeColour(static_cast<uint8_t>(60 * x + 3), static_cast<uint8_t>(90 * y + 4), 200);
    });
    // The template's entries carry 0xFF in the reserved byte, and the capture further down carries
    // 0x80. Comparing whole four-byte entries would therefore never match.
    sim.templates.Add(1, ToPaletteImage(tmpl24, 0xFF));
    Blit(locationState.windowCapture, tmpl24, 30, 40);
    Point at;
    EXPECT_TRUE(Find(1, Rect{0, 0, 399, 299}, at));
    EXPECT_EQ(at, (Point{31, 41}));
    // Clearing the point makes the next search prove that it writes the answer itself, since the
    // expected value is the same.
    at = Point{};
    EXPECT_TRUE(FindTemplateLoose(sim.ports, game, 1, Rect{0, 0, 399, 299}, 0, at));
    EXPECT_EQ(at, (Point{31, 41}));

    locationState.windowCapture = ToPaletteImage(MakeImage(8, 8, [&](int32_t x, int32_t y) {
        return (x >= 2 && x < 5 && y >= 3 && y < 5) ? GetPixel(tmpl24, x - 2, y - 3) : MakeColour(0, 0, 200);
    }), 0x80);
    sim.templates.Add(2, tmpl24);
    at = Point{};
    // Palette template against palette capture, with different reserved bytes. The search for
    // template 2 then compares a 24-bit template with the same capture. The block starts at (2,
    // 3), so both give (3, 4).
    EXPECT_TRUE(Find(1, Rect{0, 0, 7, 7}, at));
    EXPECT_EQ(at, (Point{3, 4}));
    at = Point{};
    EXPECT_TRUE(Find(2, Rect{0, 0, 7, 7}, at));
    EXPECT_EQ(at, (Point{3, 4}));
}

// In mode 0, direction 0 yields the leftmost ink and direction 1 the rightmost. In mode 1,
// direction 0 yields the topmost, and direction 1 the left one of the two pixels on the lowest
// inked row. A mode or direction of 2 fails and sets the point to kAbsentPoint.
TEST(FindColourPixel, ModesAndDirections) {
    // Ink at (5, 3), (2, 7) and (6, 7), rows counted from the top.
    CxImage bitmap = SolidImage(10, 10, MakeColour(255, 255, 255));
    for (Point p : {Point{5, 3}, Point{2, 7}, Point{6, 7}}) SetPixel(bitmap, p.x, p.y, MakeColour(0, 0, 0));
    struct Case {
        int mode, direction;
        bool found;
        Point at;
    };
    const Case cases[] = {
        {0, 0, true, {2, 7}}, {0, 1, true, {6, 7}}, {1, 0, true, {5, 3}},
        {1, 1, true, {2, 7}}, {2, 0, false, kAbsentPoint}, {0, 2, false, kAbsentPoint},
    };
    recognitionState.matchTolerance = 0;
    for (const Case& c : cases) {
        // This start value equals none of the expected points, so a call that forgets to write its
        // result fails the comparison.
        Point at{42, 42};
        EXPECT_EQ(FindColourPixel(bitmap, 0, Rect{0, 0, 9, 9}, c.mode, c.direction, true, at), c.found);
        EXPECT_EQ(at, c.at) << c.mode << "," << c.direction;
    }
}

// The flag decides whether the rectangle's far edges are scanned. With false, the only ink, at (9,
// 9), is missed in a rectangle ending at 9.
TEST(FindColourPixel, InclusiveFlagAndBounds) {
    CxImage bitmap = SolidImage(10, 10, MakeColour(255, 255, 255));
    SetPixel(bitmap, 9, 9, MakeColour(0, 0, 0));
    Point at{42, 42};
    EXPECT_FALSE(FindColourPixel(bitmap, 0, Rect{0, 0, 9, 9}, 0, 0, false, at));
    EXPECT_EQ(at, kAbsentPoint);
    EXPECT_TRUE(FindColourPixel(bitmap, 0, Rect{0, 0, 9, 9}, 0, 0, true, at));
    EXPECT_EQ(at, (Point{9, 9}));
    // Even without the flag the corner is found here, so the edge is dropped from the rectangle as
    // asked for and not from the part left after clipping.
    EXPECT_TRUE(FindColourPixel(bitmap, 0, Rect{0, 0, 500, 500}, 1, 1, false, at));  // clipped to the bitmap

    // Column 10 is the first one past the bitmap, so no pixel is looked at. That differs from a
    // scan without a hit, which overwrites the point with kAbsentPoint.
    at = Point{42, 42};
    EXPECT_FALSE(FindColourPixel(bitmap, 0, Rect{10, 0, 20, 9}, 0, 0, true, at));
    EXPECT_EQ(at, (Point{42, 42}));  // nothing scanned: untouched
    EXPECT_FALSE(FindColourPixel(CxImage{}, 0, Rect{0, 0, 9, 9}, 0, 0, true, at));
    EXPECT_EQ(at, (Point{42, 42}));
}

// The ink is 10 away from black in red, so tolerance 9 misses it and 10 finds it.
TEST(FindColourPixel, UsesMatchTolerance) {
    CxImage bitmap = SolidImage(4, 4, MakeColour(255, 255, 255));
    SetPixel(bitmap, 1, 2, MakeColour(10, 0, 0));
    Point at;
    recognitionState.matchTolerance = 9;
    EXPECT_FALSE(FindColourPixel(bitmap, 0, Rect{0, 0, 3, 3}, 1, 0, true, at));
    recognitionState.matchTolerance = 10;
    EXPECT_TRUE(FindColourPixel(bitmap, 0, Rect{0, 0, 3, 3}, 1, 0, true, at));
    EXPECT_EQ(at, (Point{1, 2}));
    // The tolerance is global and outlives this test, so it is set back to exact matching.
    recognitionState.matchTolerance = 0;
}

// Reds of 100, 110 and 120 against 105 with tolerance 5: the first two are exactly 5 away and
// become the key colour itself, the third is 15 away and becomes the other colour. The result is
// true when a pixel matched.
TEST(BinariseByColour, MapsToTwoColoursAndMayReplaceItsSource) {
    CxImage image = MakeImage(3, 1, [](int32_t x, int32_t) { return MakeColour(static_cast<uint8_t>(100 + 10 * x), 0, 0); });
    const ColourRef key = MakeColour(255, 255, 255);
    const ColourRef other = MakeColour(0, 0, 0);
    CxImage result;
    EXPECT_TRUE(BinariseByColour(image, MakeColour(105, 0, 0), other, 5, result));
    EXPECT_EQ(GetPixel(result, 0, 0), MakeColour(105, 0, 0));
    EXPECT_EQ(GetPixel(result, 1, 0), MakeColour(105, 0, 0));
    EXPECT_EQ(GetPixel(result, 2, 0), other);

    // False means no pixel matched, not that the output was left alone: the image is still
    // rewritten in the other colour.
    EXPECT_FALSE(BinariseByColour(image, key, other, 0, image));  // in place
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(image, x, 0), other);
    CxImage empty;
    EXPECT_FALSE(BinariseByColour(CxImage{}, key, other, 0, empty));
}

TEST(GrabScreen, PixelZeroZeroIsTheBottomLeftPixelOfTheGrab) {
    sim::SimPlatform sim;
    // Window rectangles exclude their right and bottom, so 40 to 50 by 30 to 36 fits the 10 by 6
    // picture. The grab below names the same area inclusively as 49 and 35.
    const WindowHandle window = sim.desktop.CreateTopLevel({"Picture", "Notepad", Rect{40, 30, 50, 36}});
    CxImage picture = SolidImage(10, 6, kBackground);
    SetPixel(picture, 0, 5, MakeColour(1, 2, 3));  // bottom-left
    SetPixel(picture, 0, 0, MakeColour(4, 5, 6));  // top-left
    sim.desktop.SetPicture(window, picture);
    const CxImage grab = GrabScreen(sim.desktop, Rect{40, 30, 49, 35});
    ASSERT_EQ(BitmapSize(grab), (Size{10, 6}));
    // The grab's own pixel access counts rows from the bottom, while the test helpers count from
    // the top. Row 5 of the picture is thus row 0 of the grab.
    EXPECT_EQ(ToColourRef(grab.PixelColour(0, 0)), MakeColour(1, 2, 3));
    EXPECT_EQ(ToColourRef(grab.PixelColour(0, 5)), MakeColour(4, 5, 6));
}

// Columns 2 to 5 and rows 1 to 2 make a 4 by 2 result. Source columns 4 and 5 do not exist, so the
// crop's columns 2 and 3 are black.
TEST(CropBitmap, KeepsDepthAndFillsOutsideWithBlack) {
    const CxImage source = MakeImage(4, 4, [](int32_t x, int32_t y) { return MakeColour(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 9); });
    const CxImage crop = CropBitmap(source, Rect{2, 1, 5, 2});
    ASSERT_EQ(BitmapSize(crop), (Size{4, 2}));
    EXPECT_EQ(GetPixel(crop, 0, 0), MakeColour(2, 1, 9));
    EXPECT_EQ(GetPixel(crop, 1, 1), MakeColour(3, 2, 9));
    EXPECT_EQ(GetPixel(crop, 2, 0), MakeColour(0, 0, 0));
    // An inverted rectangle or an empty source gives an empty image, not a black one.
    EXPECT_TRUE(CropBitmap(source, Rect{3, 0, 2, 0}).IsEmpty());
    EXPECT_TRUE(CropBitmap(CxImage{}, Rect{0, 0, 2, 2}).IsEmpty());
}

}  // namespace
}  // namespace vardel

namespace vardel {
namespace {

// The literal way of searching gives the fast way's answers.
TEST_F(MatchingTest, LiteralSearchModeGivesTheSameAnswers) {
    locationState.windowCapture = test::MakeImage(300, 200, [](int32_t x, int32_t y) {
        return MakeColour(static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 3), static_cast<uint8_t>(x ^ y));
    });
    // Cutting the template out of the capture guarantees a copy at (120, 80). Template 2 is not
    // taken from the capture, so the modes are also compared where nothing was planted.
    const CxImage tmpl = CropBitmap(locationState.windowCapture, Rect{120, 80, 130, 90});
    sim.templates.Add(1, tmpl);
    sim.templates.Add(2, PatternedTemplate(11, 11, 9));
    // The rectangles cover the whole capture, one running past its right and bottom, one starting
    // at negative coordinates, and one of 6 by 6 that is too small for an 11 by 11 template.
    const Rect rects[] = {{0, 0, 299, 199}, {100, 60, 400, 300}, {-20, -20, 140, 100}, {0, 0, 5, 5}};
    for (int tolerance : {0, 5, 30}) {
        recognitionState.matchTolerance = tolerance;
        for (const Rect& r : rects) {
            for (int id : {1, 2}) {
                Point fast{-1, -1};
                Point literal{-1, -1};
                recognitionState.searchMode = SearchMode::Fast;
                const bool foundFast = Find(id, r, fast);
                const int countFast = CountColourPixels(sim.ports, game, 0x102030, r, tolerance);
                recognitionState.searchMode = SearchMode::Literal;
                const bool foundLiteral = Find(id, r, literal);
                const int countLiteral = CountColourPixels(sim.ports, game, 0x102030, r, tolerance);
                // The mode is global, so it goes back to Fast before the checks and for whatever
                // runs next.
                recognitionState.searchMode = SearchMode::Fast;
                EXPECT_EQ(foundFast, foundLiteral);
                // The points are compared on a miss as well, so both modes must leave the caller's
                // point in the same state.
                EXPECT_EQ(fast, literal);
                EXPECT_EQ(countFast, countLiteral);
            }
        }
    }
}

}  // namespace
}  // namespace vardel

namespace vardel {
namespace {

// The same path as the 24-bit desktop search, but with a palette template. Half of 3 rounds down
// to 1, so the centre is (300 + 40 + 1, 200 + 50 + 1).
TEST_F(MatchingTest, PaletteTemplatesAreSearchedOnTheScreenToo) {
    const WindowHandle other = sim.desktop.CreateTopLevel({"Other", "Notepad", Rect{300, 200, 400, 300}});
    const CxImage tmpl24 = test::MakeImage(3, 3, [](int32_t x, int32_t y) {
        return MakeColour(static_cast<uint8_t>(40 * x + 9), static_cast<uint8_t>(50 * y + 7), 77);
    });
    CxImage picture = SolidImage(100, 100, kBackground);
    Blit(picture, tmpl24, 40, 50);
    sim.desktop.SetPicture(other, picture);
    sim.templates.Add(1, ToPaletteImage(tmpl24));
    Point at;
    ASSERT_TRUE(FindTemplate(sim.ports, sim.desktop.DesktopWindow(), 1, Rect{250, 150, 450, 350}, at));
    EXPECT_EQ(at, (Point{341, 251}));
}

}  // namespace
}  // namespace vardel

namespace vardel {
namespace {

// What lies off the screens reads as one colour that no reference bitmap matches at the
// largest tolerance recognition uses, nor loosely: more than 15 per cent of every
// bitmap's pixels differ from it by more than that.
TEST(OffScreenColour, NoReferenceBitmapMatchesIt) {
    const std::string folder = VARDEL_SOURCE_DIR "/res/bitmaps";
    files::FileTemplateSource templates(folder);
    // Nothing ties this number to the tolerances set elsewhere, so it has to be raised by hand if
    // recognition starts to use a larger one.
    constexpr int kLargestTolerance = 50;
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::optional<int> id = files::ReferenceBitmapId(entry.path().filename());
        if (!id) continue;
        const CxImage& bitmap = templates.Get(*id);
        ASSERT_FALSE(bitmap.IsEmpty()) << *id;
        int64_t differing = 0;
        for (uint32_t y = 0; y < bitmap.Height(); ++y) {
            for (uint32_t x = 0; x < bitmap.Width(); ++x) {
                const RgbQuad p = TopDownPixel(bitmap, static_cast<int32_t>(x), static_cast<int32_t>(y));
                // One channel further away than the tolerance is enough to make a pixel differ. A
                // distance of exactly 50 would still match, hence the strict comparison.
                const auto far = [](int a, int b) { return std::abs(a - b) > kLargestTolerance; };
                if (far(p.red, RedOf(kOffScreenColour)) || far(p.green, GreenOf(kOffScreenColour)) ||
                    far(p.blue, BlueOf(kOffScreenColour)))
                    ++differing;
            }
        }
        // Multiplying both sides avoids rounding the percentage. For 529 pixels the right side is
        // 7935, so 79 differing pixels (7900) would fail and 80 (8000) pass.
        EXPECT_GT(differing * 100, int64_t{15} * bitmap.Width() * bitmap.Height()) << "bitmap " << *id;
        ++checked;
    }
    // Keeps the test from passing on an empty folder or one whose file names are no longer
    // recognised. Adding bitmaps needs no change here, but removing some may.
    EXPECT_GE(checked, 143);
}

}  // namespace
}  // namespace vardel
