/*
 * Checks that PaintDisplay turns a list of draw steps into the right panel pixels. The fixture's
 * Paint puts a skin step in front of the steps under test, which are then drawn over it. The skin
 * and marker come from the template source passed in, while flag samples and the board picture are
 * read from the process-wide recognitionState, so a test must fill that before it paints. The last
 * test takes its steps from a real VardelDisplay instead of writing them by hand.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/files/file_template_source.h"
#include "platform/sim/sim_templates.h"
#include "settings/settings.h"
#include "support/test_images.h"
#include "ui/display.h"
#include "ui/display_painter.h"
#include "vision/classifier.h"

namespace vardel {
namespace {

using Kind = DisplayDrawStep::Kind;
using test::GetPixel;
using test::MakeImage;
using test::PatternedTemplate;
using test::SolidImage;

constexpr ColourRef kBlack = MakeColour(0, 0, 0);
constexpr ColourRef kWhite = MakeColour(255, 255, 255);
// One level below white in blue only, to show that transparency needs an exact match.
constexpr ColourRef kNearWhite = MakeColour(255, 255, 254);
constexpr ColourRef kRed = MakeColour(230, 20, 20);
constexpr ColourRef kGreen = MakeColour(20, 200, 20);
constexpr ColourRef kBlue = MakeColour(20, 20, 200);

// A patterned 40 x 40 skin, so every panel pixel tells which skin pixel it came from, and
// a 23 x 23 marker: red with a white frame.
class DisplayPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        bitmaps.Add(kSkinBitmapId, PatternedTemplate(40, 40));
        bitmaps.Add(kMarkerBitmapId, MakeImage(23, 23, [](int32_t x, int32_t y) {
                        return (x == 0 || y == 0 || x == 22 || y == 22) ? kWhite : kRed;
                    }));
    }

    // The skin pixel expected at a panel position. The skin is 40 x 40, so panelX may be at most
    // 31 and panelY at most 28.
    ColourRef Skin(int32_t panelX, int32_t panelY) { return GetPixel(bitmaps.Get(kSkinBitmapId), panelX + 8, panelY + 11); }
    CxImage Paint(std::vector<DisplayDrawStep> steps, Size client = {24, 24}) {
        // The skin has to be the first step, since it would cover anything drawn before it.
        steps.insert(steps.begin(), DisplayDrawStep{Kind::Skin, -1, Rect{0, 0, client.width, client.height}});
        return PaintDisplay(steps, client, bitmaps);
    }

    sim::SimTemplates bitmaps;
};

// The skin from its pixel (8, 11); the panel beyond the skin's edge stays black.
TEST_F(DisplayPainterTest, SkinIsCopiedFromEightElevenAsFarAsItReaches) {
    // 36 + 8 and 31 + 11 both pass 40, so panel columns 32 to 35 and rows 29 and 30 have no skin.
    const CxImage panel = Paint({}, Size{36, 31});
    ASSERT_EQ(panel.Width(), 36u);
    ASSERT_EQ(panel.Height(), 31u);
    // The block is a whole device-independent bitmap, header included.
    EXPECT_EQ(std::memcmp(panel.Block(), &panel.Header(), sizeof(BitmapInfoHeader)), 0);
    for (int32_t y = 0; y < 31; ++y) {
        for (int32_t x = 0; x < 36; ++x) {
            const bool onSkin = x + 8 < 40 && y + 11 < 40;
            ASSERT_EQ(GetPixel(panel, x, y), onSkin ? Skin(x, y) : kBlack) << x << "," << y;
        }
    }
}

TEST_F(DisplayPainterTest, PureWhiteInAPictureShowsTheSkinBehindIt) {
    recognitionState.flagSamples[2] = MakeImage(3, 3, [](int32_t x, int32_t y) {
        if (x == 1 && y == 1) return kWhite;
        return (x == 0 && y == 0) ? kNearWhite : kBlue;
    });
    // Right and bottom are exclusive: 4 to 7 and 5 to 8 hold the 3 x 3 picture at its own size,
    // and (7, 8) is already outside.
    const CxImage panel = Paint({{Kind::FlagSample, 2, Rect{4, 5, 7, 8}}});
    EXPECT_EQ(GetPixel(panel, 5, 6), Skin(5, 6));
    EXPECT_EQ(GetPixel(panel, 4, 5), kNearWhite);
    EXPECT_EQ(GetPixel(panel, 6, 7), kBlue);
    EXPECT_EQ(GetPixel(panel, 7, 8), Skin(7, 8));
}

TEST_F(DisplayPainterTest, BoardPictureIsStretchedIntoItsTarget) {
    // Quadrants red, green / blue, white, shrunk to one pixel each.
    recognitionState.boardPicture = MakeImage(4, 4, [](int32_t x, int32_t y) {
        // Each panel pixel stands for a 2 x 2 block of one colour, so the result is the same
        // whichever pixel of the block is taken.
        if (y < 2) return x < 2 ? kRed : kGreen;
        return x < 2 ? kBlue : kWhite;
    });
    CxImage panel = Paint({{Kind::BoardPicture, -1, Rect{1, 6, 3, 8}}});
    EXPECT_EQ(GetPixel(panel, 1, 6), kRed);
    EXPECT_EQ(GetPixel(panel, 2, 6), kGreen);
    EXPECT_EQ(GetPixel(panel, 1, 7), kBlue);
    // The white quadrant is still transparent after shrinking.
    EXPECT_EQ(GetPixel(panel, 2, 7), Skin(2, 7));
    EXPECT_EQ(GetPixel(panel, 3, 6), Skin(3, 6));

    // At its own size the picture lands pixel for pixel.
    recognitionState.boardPicture = PatternedTemplate(10, 5, 3);
    panel = Paint({{Kind::BoardPicture, -1, Rect{1, 6, 11, 11}}});
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 10; ++x) ASSERT_EQ(GetPixel(panel, 1 + x, 6 + y), GetPixel(recognitionState.boardPicture, x, y));
    }
}

TEST_F(DisplayPainterTest, EmptyPicturesDrawNothingAndStepsAreClippedToThePanel) {
    const CxImage skinOnly = Paint({});
    // Neither picture is filled in this test, so it relies on both being empty at the start. The
    // board step has a real 20 x 10 target and must still draw nothing.
    CxImage panel = Paint({{Kind::FlagSample, 0, Rect{2, 2, 2, 2}}, {Kind::BoardPicture, -1, Rect{1, 6, 21, 16}}});
    EXPECT_EQ(std::vector<uint8_t>(panel.Block(), panel.Block() + panel.BlockSize()),
              std::vector<uint8_t>(skinOnly.Block(), skinOnly.Block() + skinOnly.BlockSize()));

    // Both markers hang over a corner of the 24 x 24 panel. Panel (0, 0) is marker pixel (12, 12)
    // of the first, and (23, 23) is pixel (3, 3) of the second, both inside the red.
    panel = Paint({{Kind::Marker, -1, Rect{-12, -12, 11, 11}}, {Kind::Marker, -1, Rect{20, 20, 43, 43}}});
    EXPECT_EQ(GetPixel(panel, 0, 0), kRed);
    EXPECT_EQ(GetPixel(panel, 10, 10), Skin(10, 10));  // the marker's white frame
    EXPECT_EQ(GetPixel(panel, 23, 23), kRed);
}

// The display's decisions executed with the program's own skin and marker.
TEST_F(DisplayPainterTest, PanelWithTheProgramsBitmaps) {
    files::FileTemplateSource resources(VARDEL_SOURCE_DIR "/res/bitmaps");
    const CxImage& skin = resources.Get(kSkinBitmapId);
    const CxImage& marker = resources.Get(kMarkerBitmapId);
    ASSERT_FALSE(skin.IsEmpty());
    ASSERT_EQ(marker.Width(), static_cast<uint32_t>(kMarkerSize.width));
    ASSERT_EQ(marker.Height(), static_cast<uint32_t>(kMarkerSize.height));

    userSettings.alwaysHint = true;
    VardelDisplay display;
    // Without a screen state the display would paint only the skin, and the marker checks would
    // fail.
    display.SetScreenState(blankScreenFlags);
    // Code 3 points at (60, 80); the marker is drawn 12 pixels up and left of it, at (48, 68).
    display.ShowHint({3});
    const Size client{220, 180};
    const CxImage panel = PaintDisplay(display.Paint(client), client, resources);

    EXPECT_EQ(GetPixel(panel, 0, 0), GetPixel(skin, 8, 11));
    // This point lies clear of the marker, and constructing the display released the board
    // picture, so the skin shows here.
    EXPECT_EQ(GetPixel(panel, 150, 170), GetPixel(skin, 158, 181));
    for (int32_t y = 0; y < kMarkerSize.height; ++y) {
        for (int32_t x = 0; x < kMarkerSize.width; ++x) {
            const ColourRef m = GetPixel(marker, x, y);
            // The skin behind the marker starts at (48 + 8, 68 + 11) = (56, 79).
            ASSERT_EQ(GetPixel(panel, 48 + x, 68 + y), m == kWhite ? GetPixel(skin, 56 + x, 79 + y) : m);
        }
    }
}

}  // namespace
}  // namespace vardel
