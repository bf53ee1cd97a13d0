/*
 * Checks the panel's state and layout without painting anything: text lines, text rectangles,
 * button looks and the shortening of long text. Button looks depend on two switches, auto-play and
 * expanded, so the cases replay sequences of calls on a new panel and compare all four buttons
 * afterwards. Text fitting takes its measuring function as an argument, which lets the test use
 * made-up character widths and exact pixel limits.
 */
#include <gtest/gtest.h>

#include "ui/skin_panel.h"

namespace vardel {
namespace {

TEST(SkinPanelTest, PanelTextOnlyForLinesZeroToFour) {
    SkinPanel panel;
    for (int line = 0; line < kPanelLineCount; ++line) EXPECT_TRUE(panel.SetPanelText(line, "line " + std::to_string(line)));
    // 5 is the first index past the end. The loop below then shows that the refused writes left
    // the stored lines alone.
    for (int line : {5, 6, -1}) EXPECT_FALSE(panel.SetPanelText(line, "lost"));
    for (int line = 0; line < kPanelLineCount; ++line) EXPECT_EQ(panel.PanelLine(line), "line " + std::to_string(line));
}

TEST(SkinPanelTest, PanelRectsFollowTheClientSize) {
    using Rects = std::array<Rect, kPanelLineCount>;
    EXPECT_EQ(SkinPanel::PanelRects(Size{227, 328}),
              (Rects{Rect{9, 308, 152, 325}, Rect{168, 308, 227, 323}, Rect{9, 198, 111, 211}, Rect{112, 198, 222, 211},
                     Rect{9, 211, 222, 226}}));
    // Collapsed: the status strip stays at the bottom, the statistics lines end above the
    // client area.
    const Rects collapsed = SkinPanel::PanelRects(Size{227, 96});
    // The strip hangs from the bottom edge: its top is height - 20 in both sizes, 328 - 20 = 308
    // and 96 - 20 = 76.
    EXPECT_EQ(collapsed[0], (Rect{9, 76, 152, 93}));
    EXPECT_EQ(collapsed[1], (Rect{168, 76, 227, 91}));
    // The height drops by 232, and moving the lowest statistics line up by that much takes its
    // bottom from 226 to -6. Only a bottom of 0 or less is required here.
    for (size_t line = 2; line < kPanelLineCount; ++line) EXPECT_LE(collapsed[line].bottom, 0);
}

TEST(SkinPanelTest, ButtonLooksFollowAutoPlayAndExpandedState) {
    // Order is normal, highlighted, pressed, disabled. The first three ids are consecutive but the
    // fourth is not: 150 + 3 would be the normal face of kRunning.
    constexpr ButtonFaces kIdle{150, 151, 152, 164};
    constexpr ButtonFaces kRunning{153, 154, 155, 159};
    constexpr ButtonFaces kPlayHint{144, 145, 146, 162};
    constexpr ButtonFaces kShowHint{147, 148, 149, 163};
    constexpr ButtonFaces kCollapse{138, 139, 140, 160};
    constexpr ButtonFaces kExpand{141, 142, 143, 161};
    struct Case {
        const char* name;
        // Replayed in order, because the result depends on the sequence: stopping auto-play
        // enables the show-hint button when expanded but leaves it disabled when collapsed.
        std::vector<std::pair<char, bool>> calls;  // 'a' SetAutoPlayLook, 'e' SetExpandedLook
        ButtonLook autoPlay, showHint, playHint, collapse;
    };
    const Case cases[] = {
        {"initial", {}, {kIdle, true}, {kShowHint, true}, {kPlayHint, true}, {kCollapse, true}},
        {"running", {{'a', true}}, {kRunning, true}, {kShowHint, false}, {kPlayHint, false}, {kCollapse, true}},
        {"stopped", {{'a', true}, {'a', false}}, {kIdle, true}, {kShowHint, true}, {kPlayHint, true}, {kCollapse, true}},
        {"stopped while collapsed",
         {{'e', false}, {'a', true}, {'a', false}},
         {kIdle, true},
         {kShowHint, false},
         {kPlayHint, true},
         {kExpand, true}},
        {"expanded again", {{'e', false}, {'e', true}, {'a', false}}, {kIdle, true}, {kShowHint, true}, {kPlayHint, true},
         {kCollapse, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel per case, so the "initial" row sees the defaults and no state leaks between
        // rows.
        SkinPanel panel;
        for (const auto& [call, value] : c.calls) {
            if (call == 'a') panel.SetAutoPlayLook(value);
            else panel.SetExpandedLook(value);
        }
        EXPECT_EQ(panel.Button(SkinButton::AutoPlay), c.autoPlay);
        EXPECT_EQ(panel.Button(SkinButton::ShowHint), c.showHint);
        EXPECT_EQ(panel.Button(SkinButton::PlayHint), c.playHint);
        EXPECT_EQ(panel.Button(SkinButton::Collapse), c.collapse);
    }
}

// A line too long for its place ends in an ellipsis that fits; a proportional measure
// (narrow 'i', wide 'W') shows that the cut is measured, not counted.
TEST(FitPanelText, LongLinesEndInAnEllipsisThatFits) {
    // Widths are 2 for 'i', 10 for 'W', 3 for a dot and 6 for anything else, spaces included.
    // "Game covered by Vardel" is 22 characters of 6, hence 132.
    const auto measure = [](std::string_view text) {
        int32_t width = 0;
        for (char c : text) width += c == 'i' ? 2 : c == 'W' ? 10 : c == '.' ? 3 : 6;
        return width;
    };
    // At width 60 the text keeps 8 characters: 8 * 6 + 9 for the dots is 57, while a ninth would
    // make 63. When even three dots are too wide, dots are dropped: 8 holds two (6 pixels), and 2
    // holds none, so the result is empty.
    const struct {
        std::string text;
        int32_t width;
        std::string shown;
    } cases[] = {
        {"Playing...", 60, "Playing..."},                           // 47 pixels: whole
        {"Game covered by Vardel", 60, "Game cov..."},
        {"Game covered by Vardel", 132, "Game covered by Vardel"},  // exactly its width
        {"Game covered by Vardel", 131, "Game covered by Vard..."},
        {"WWWWWW", 30, "WW..."},
        {"WWWWWW", 8, ".."},
        {"WWWWWW", 2, ""},
    };
    for (const auto& c : cases) {
        const std::string shown = FitPanelText(c.text, c.width, measure);
        EXPECT_EQ(shown, c.shown) << c.text << " in " << c.width;
        EXPECT_LE(measure(shown), c.width) << c.text << " in " << c.width;
    }
}

}  // namespace
}  // namespace vardel
