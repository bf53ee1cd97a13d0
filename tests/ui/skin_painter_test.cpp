/*
 * Paints the skin window into an in-memory picture and reads single pixels back to prove which
 * bitmap landed where. The fixture gives the painter a patterned skin and solid button faces whose
 * red channel is the bitmap id, so an expected face is simply a colour. SkinPanel supplies the
 * button looks, and ButtonPointer says which button is under the pointer and whether it is held.
 * The expanded and collapsed layouts are covered, as is a template source without a skin.
 */
#include <gtest/gtest.h>

#include "platform/sim/sim_templates.h"
#include "support/test_images.h"
#include "ui/display.h"
#include "ui/skin_painter.h"

namespace vardel {
namespace {

using test::GetPixel;
using test::PatternedTemplate;
using test::SolidImage;

constexpr ColourRef kPanelColour = MakeColour(10, 200, 30);

// A patterned skin of the real size, so each pixel tells which skin pixel it came from,
// and every face of every button a colour of its own (its id in the red channel).
class SkinPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        bitmaps.Add(kSkinBitmapId, PatternedTemplate(kSkinClientSize.width, kSkinClientSize.height));
        // The skin keeps its patterned bitmap because its id is skipped here. Ids up to 164 fit in
        // the 8-bit red channel, so no two faces share a colour.
        for (int id = 138; id <= 164; ++id)
            if (id != kSkinBitmapId && id != kMarkerBitmapId)
                bitmaps.Add(id, SolidImage(kSkinButtonSize.width, kSkinButtonSize.height, FaceColour(id)));
    }
    static ColourRef FaceColour(int id) { return MakeColour(static_cast<uint8_t>(id), 7, 9); }
    ColourRef At(const CxImage& picture, Point p) { return GetPixel(picture, p.x, p.y); }
    ColourRef Skin(int32_t x, int32_t y) { return GetPixel(bitmaps.Get(kSkinBitmapId), x, y); }
    // Samples 5 pixels in from the button's top-left corner. `expanded` has to match the look set
    // on the panel, since the button rectangles are looked up per layout.
    Point Inside(SkinButton button, bool expanded) {
        const Rect r = SkinButtonRect(button, expanded);
        return Point{r.left + 5, r.top + 5};
    }

    // Serves both as the painter's input and as the reference that Skin() reads expected pixels
    // from.
    sim::SimTemplates bitmaps;
    SkinPanel panel;
};

TEST(ButtonFaceId, PressedThenHighlightedThenDisabledThenNormal) {
    const ButtonLook look{ButtonFaces{1, 2, 3, 4}, true};
    const ButtonLook disabled{ButtonFaces{1, 2, 3, 4}, false};
    struct Case {
        // A reference, so the looks must outlive the table; both are locals declared above it.
        const ButtonLook& look;
        bool over, held;
        int face;
    };
    // Faces are listed as normal, highlighted, pressed, disabled. Holding without being over the
    // button gives the normal face, and a disabled button under the pointer gives face 2, not 4,
    // even when held.
    const Case cases[] = {{look, false, false, 1}, {look, true, false, 2},    {look, true, true, 3},
                          {look, false, true, 1},  {disabled, true, true, 2}, {disabled, true, false, 2},
                          {disabled, false, false, 4}};
    for (const Case& c : cases) EXPECT_EQ(ButtonFaceId(c.look, c.over, c.held), c.face) << c.over << c.held;
}

TEST_F(SkinPainterTest, ExpandedShowsSkinPanelAndEachButtonsFace) {
    panel.SetAutoPlayLook(true);  // STOP faces; the hint buttons disabled
    const CxImage panelPicture = SolidImage(220, 180, kPanelColour);
    const CxImage picture = PaintSkinWindow(panel, panelPicture, ButtonPointer{SkinButton::Collapse, true}, bitmaps);
    // Asserted rather than expected, so a picture of the wrong size ends the test before any pixel
    // is read.
    ASSERT_EQ(picture.Width(), static_cast<uint32_t>(kSkinClientSize.width));
    ASSERT_EQ(picture.Height(), static_cast<uint32_t>(kSkinClientSize.height));
    EXPECT_EQ(At(picture, {0, 0}), Skin(0, 0));
    EXPECT_EQ(At(picture, {3, 320}), Skin(3, 320));
    EXPECT_EQ(At(picture, kDisplaySkinOrigin), kPanelColour);
    // Row 179 is the last of the 180-row panel picture, so this checks its lower edge at the right
    // border of the window.
    EXPECT_EQ(At(picture, {kSkinClientSize.width - 1, kDisplaySkinOrigin.y + 179}), kPanelColour);
    EXPECT_EQ(At(picture, Inside(SkinButton::AutoPlay, true)), FaceColour(153));  // STOP, normal
    EXPECT_EQ(At(picture, Inside(SkinButton::ShowHint, true)), FaceColour(163));  // disabled
    EXPECT_EQ(At(picture, Inside(SkinButton::PlayHint, true)), FaceColour(162));  // disabled
    EXPECT_EQ(At(picture, Inside(SkinButton::Collapse, true)), FaceColour(140));  // pressed
}

TEST_F(SkinPainterTest, CollapsedShowsTheSkinFromTheCollapseOffsetWithoutThePanel) {
    panel.SetExpandedLook(false);
    const CxImage panelPicture = SolidImage(220, 180, kPanelColour);
    const CxImage picture = PaintSkinWindow(panel, panelPicture, ButtonPointer{SkinButton::AutoPlay, false}, bitmaps);
    ASSERT_EQ(picture.Height(), static_cast<uint32_t>(kSkinClientSize.height - kCollapseOffset));
    // Row 0 of the collapsed picture is skin row kCollapseOffset: the upper part of the skin is
    // cut off, not scaled.
    EXPECT_EQ(At(picture, {0, 0}), Skin(0, kCollapseOffset));
    EXPECT_EQ(At(picture, {200, 90}), Skin(200, kCollapseOffset + 90));
    EXPECT_EQ(At(picture, Inside(SkinButton::AutoPlay, false)), FaceColour(151));  // highlighted
    // The same button takes the expand faces 141 to 143 once the panel is collapsed, instead of
    // 138 to 140.
    EXPECT_EQ(At(picture, Inside(SkinButton::Collapse, false)), FaceColour(141));  // EXPAND, normal
}

TEST_F(SkinPainterTest, NoSkinNoPicture) {
    sim::SimTemplates none;
    EXPECT_TRUE(PaintSkinWindow(panel, CxImage{}, ButtonPointer{}, none).IsEmpty());
}

}  // namespace
}  // namespace vardel
