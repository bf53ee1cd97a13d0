// The reference bitmaps as pictures: sizes, distinctness at the tolerance each is searched
// with, and the lawn patches: bare grass of their own cell, inside every rectangle their
// empty-cell family searches, found nowhere else, and covered by a plant.
#include "practice/templates.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "practice/layout.h"
#include "practice/showcase.h"
#include "tests/practice/page_fixture.h"
#include "tests/support/test_images.h"
#include "vision/matching.h"

namespace vardel {
namespace {

// Builds the bitmaps of the practice template table and holds them against sizes written out by
// hand, against one another, and against a drawn lawn. The pairwise searches read their picture
// from the shared locationState, so the capture has to be set before FindTemplate runs. The lawn
// test runs once by day and once by night: it ties each patch to the rectangles of Families(),
// then plants half the cells at a time and sees which patches vanish.
TEST(PracticeTemplates, TheTableHasEveryIdAtItsSize) {
    std::map<int, Size> sizes;
    // Both ends count: range(173, 174, ...) sets two ids. An id listed twice would overwrite its
    // first size and leave the map short of 143.
    auto range = [&sizes](int first, int last, Size s) {
        for (int id = first; id <= last; ++id) sizes[id] = s;
    };
    for (int id : {157, 305, 223, 224, 171, 208, 273, 213, 220, 275, 277, 280, 281, 260, 214, 215, 216, 262, 274, 276,
                   178, 179, 180, 181, 211, 217, 225, 228, 255, 256, 257, 279, 282})
        sizes[id] = {11, 11};
    range(173, 174, {12, 27});
    sizes[226] = {12, 4};
    sizes[996] = {7, 25};
    sizes[997] = {6, 25};
    sizes[998] = {7, 23};
    sizes[988] = {23, 23};
    sizes[172] = sizes[175] = {59, 9};
    sizes[227] = {35, 3};
    range(221, 222, {7, 7});
    range(218, 219, {7, 7});
    range(209, 210, {6, 6});
    range(283, 284, {41, 21});
    for (int id : {176, 177, 212}) sizes[id] = {9, 9};
    range(258, 259, {5, 5});
    sizes[207] = {6, 9};
    sizes[261] = {7, 9};
    range(182, 206, {11, 11});
    range(263, 272, {11, 11});
    range(285, 294, {11, 11});
    range(229, 253, {11, 11});
    range(295, 304, {11, 11});
    range(307, 311, {11, 11});
    // Checks the hand-written list itself, so that a forgotten or doubled id shows up here and not
    // as a missing size check below.
    ASSERT_EQ(sizes.size(), 143u);
    ASSERT_EQ(practice::TemplateTable().size(), 143u);
    for (const auto& [id, size] : sizes) {
        const CxImage image = practice::MakeTemplate(id);
        EXPECT_EQ(image.BitsPerPixel(), 24u) << id;
        EXPECT_EQ((Size{static_cast<int32_t>(image.Width()), static_cast<int32_t>(image.Height())}), size) << id;
    }
}

// No template is found in another's picture at the tolerance it is searched with: a search
// for one never reports a place that shows another.
TEST(PracticeTemplates, EveryBitmapIsDistinctFromEveryOther) {
    sim::SimPlatform sim;
    // The searches below name a template by id alone, so all the bitmaps are registered before the
    // first one.
    for (const practice::TemplateSpec& spec : practice::TemplateTable()) sim.templates.Add(spec.id, practice::MakeTemplate(spec.id));
    const WindowHandle window{0x900};
    // Pairs are tried in both orders, 143 * 142 searches, because a small bitmap may lie inside a
    // larger one while the reverse cannot happen.
    for (const practice::TemplateSpec& other : practice::TemplateTable()) {
        locationState.windowCapture = practice::MakeTemplate(other.id);
        // Right and bottom are the last pixel, not one past it: an 11x11 picture gives {0, 0, 10,
        // 10}.
        const Rect all{0, 0, static_cast<int32_t>(locationState.windowCapture.Width()) - 1, static_cast<int32_t>(locationState.windowCapture.Height()) - 1};
        for (const practice::TemplateSpec& spec : practice::TemplateTable()) {
            if (spec.id == other.id) continue;
            Point at{};
            // A named object, so it lives to the end of this pass and its tolerance holds during
            // the search on the next line.
            const ToleranceScope tolerance(spec.tolerance);
            EXPECT_FALSE(FindTemplate(sim.ports, window, spec.id, all, at)) << spec.id << " found in " << other.id;
        }
    }
}

// The two lists are not paired by index: the test accepts an id when its patch lies whole inside
// at least one of the rects. Edges are inclusive.
struct FamilySearch {
    std::vector<int> ids;
    std::vector<Rect> rects;  // relative to the lawn anchor
};

// The empty-cell families with every rectangle each is searched in.
std::vector<FamilySearch> Families() {
    // Expands inclusive id ranges: {182, 186}, {229, 233}, {263, 265} become 5 + 5 + 3 = 13 ids.
    auto ids = [](std::initializer_list<std::pair<int, int>> ranges) {
        std::vector<int> v;
        for (auto [a, b] : ranges)
            for (int id = a; id <= b; ++id) v.push_back(id);
        return v;
    };
    // Some ids stand in two families, such as 187 to 191 in the second and the last. Together the
    // lists hold 85 different ids, the 45 day and 40 night patches counted at the end of the lawn
    // test.
    return {
        {ids({{182, 186}, {229, 233}, {263, 265}}), {{15, 66, 70, 388}}},
        {ids({{187, 191}, {234, 238}, {266, 272}}), {{70, 66, 180, 389}}},
        {ids({{202, 206}, {249, 253}, {285, 304}, {307, 311}}),
         {{235, 67, 286, 389}, {286, 67, 341, 389}, {341, 67, 393, 389}, {393, 67, 443, 389}}},
        {ids({{192, 196}, {239, 243}, {197, 201}, {244, 248}, {202, 206}, {249, 253}, {187, 191}, {234, 238}}),
         {{122, 57, 177, 378}, {74, 68, 291, 388}, {131, 67, 291, 389}, {180, 67, 291, 389}, {180, 67, 235, 389},
          {122, 65, 175, 389}}},
    };
}

// The parameter is true for the night lawn, false for the day lawn.
class BareLawn : public ::testing::TestWithParam<bool> {};

TEST_P(BareLawn, EachPatchShowsOnlyAtItsSpotAndAPlantCoversIt) {
    const bool night = GetParam();
    practice::Game game = practice::PlayTo(night ? practice::Screen::Note : practice::Screen::Lawn, 0, true);
    // Night is reached through the note screen: its main button has to be clicked before there is
    // a lawn to look at.
    if (night) game.Click(practice::MainButtonPoint(game), 1);
    game.ClearSuns();
    test::PracticePage page;
    page.Show(game);
    const Point a = practice::kLawnAnchor;
    const auto families = Families();
    int checked = 0;
    for (const practice::TemplateSpec& spec : practice::TemplateTable()) {
        if (spec.sprite != (night ? practice::Sprite::LawnNight : practice::Sprite::LawnDay)) continue;
        ++checked;
        const std::vector<Point> intended = page.Intended(spec.id);
        // Stops the test here if the count is off, since intended[0] is read below.
        ASSERT_EQ(intended.size(), 1u);
        // Compares the whole list of matches, so a second match elsewhere fails just as a missing
        // one does.
        EXPECT_EQ(page.AllMatches(spec.id, 5), intended) << spec.id;
        // A rectangle of a family holds the whole patch when it holds its centre +-5.
        const Point c = intended[0];
        int familiesListing = 0;
        for (const FamilySearch& f : families) {
            if (std::find(f.ids.begin(), f.ids.end(), spec.id) == f.ids.end()) continue;
            ++familiesListing;
            bool insideOne = false;
            for (const Rect& r : f.rects) {
                // For the rectangle {15, 66, 70, 388} the centre must lie 20 to 65 right of the
                // anchor and 71 to 383 below it, so that all 11 pixels fit each way.
                insideOne = insideOne || (c.x - 5 >= a.x + r.left && c.x + 5 <= a.x + r.right &&
                                          c.y - 5 >= a.y + r.top && c.y + 5 <= a.y + r.bottom);
            }
            EXPECT_TRUE(insideOne) << spec.id;
        }
        // Without this a patch that no family lists would pass, as the loop above would have
        // checked nothing for it.
        EXPECT_GE(familiesListing, 1) << spec.id;
    }
    // Planting every other cell (two checkerboards) covers exactly the patches of the
    // planted cells: a plant covers its own cell's spots and no other cell's.
    for (int32_t parity = 0; parity < 2; ++parity) {
        // A fresh copy for each parity. Planting into the same game twice would leave the whole
        // lawn covered in the second pass.
        practice::Game planted = game;
        for (int32_t column = 0; column < practice::kColumns; ++column)
            for (int32_t row = 0; row < practice::kRows; ++row)
                if ((column + row) % 2 == parity) planted.SetPlant(column, row, (column + row) % practice::kPacketLooks);
        page.Show(planted);
        for (const practice::TemplateSpec& spec : practice::TemplateTable()) {
            if (spec.sprite != (night ? practice::Sprite::LawnNight : practice::Sprite::LawnDay)) continue;
            // The centre is computed from the table, not searched for, because a covered patch has
            // no match to take it from.
            const Point c = practice::TemplateCentre(spec, Point{a.x + practice::kLawnSpriteOffset.x, a.y + practice::kLawnSpriteOffset.y});
            // Integer division drops the offset inside the cell, so all spots of one cell give the
            // same column and row.
            const int32_t column = (c.x - a.x - practice::kLawnLeft) / practice::kCellWidth;
            const int32_t row = (c.y - a.y - practice::kLawnTop) / practice::kCellHeight;
            const bool covered = (column + row) % 2 == parity;
            // Tests both directions. A patch in column 1, row 2 has the sum 3: it must still be
            // found at parity 0 and be gone at parity 1.
            EXPECT_EQ(page.AllMatches(spec.id, 5).empty(), covered) << spec.id;
        }
    }
    // Guards against a sprite filter that matches too little and lets the loops pass without
    // checking anything.
    EXPECT_EQ(checked, night ? 40 : 45);
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, BareLawn, ::testing::Values(false, true));

}  // namespace
}  // namespace vardel
