// The practice game against the recognisers' geometry: every screen shows its anchor and
// its position templates where the assistant looks, and no reference bitmap shows
// anywhere it was not drawn. The regions and template lists below are the assistant's,
// written out here independently of the game's own layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "practice/layout.h"
#include "practice/showcase.h"
#include "tests/practice/expected_screen.h"
#include "tests/practice/page_fixture.h"
#include "res/letter_table.h"
#include "vision/text_recog.h"

namespace vardel {
namespace {

using practice::Screen;

// One anchor kind with the templates that reveal it. The ids are tried in order at the given
// tolerance and the first match decides. Kind 2 has no family, as it comes from the frame strips.
struct Family {
    int kind;
    std::vector<int> ids;
    int tolerance;
};
// The anchor families after the frame strips, in the order they are tried.
const Family kFamilies[] = {{1, {305, 157, 223, 224}, 10}, {7, {220}, 10}, {9, {275, 277}, 10}, {8, {226}, 10},
                            {6, {213}, 10},                {5, {208, 273}, 10}, {3, {171}, 10}, {4, {173, 174}, 25}};

// A screen position, named by its index in the 18-character string. It is looked for only when the
// anchor has the given kind, and any one of its ids is enough to mark it.
struct Position {
    int index;
    int kind;
    Rect offsets;  // relative to the anchor
    std::vector<int> ids;
};
// Position 8 has no entry because it is recognised by strip and colours, not by a template of its
// own. Kind 1 has six entries, since choosing seeds and the lawn share one anchor.
const Position kPositions[] = {
    {0, 3, {88, 25, 205, 42}, {172, 175}},      {1, 1, {139, 244, 248, 277}, {280, 281}},
    {2, 1, {130, 375, 140, 385}, {260}},        {3, 8, {7, -15, 148, -3}, {227}},
    {4, 7, {139, 259, 248, 290}, {221, 222}},   {5, 1, {105, 355, 215, 385}, {218, 219}},
    {6, 5, {121, 290, 230, 320}, {209, 210}},   {7, 4, {-24, -21, 96, 24}, {173, 174}},
    {9, 6, {-2, -187, 77, -146}, {283, 284}},   {10, 6, {-3, -248, 95, -210}, {214, 215}},
    {13, 1, {27, 70, 47, 90}, {216}},           {14, 1, {223, 306, 233, 316}, {262}},
    {15, 1, {168, 82, 188, 102}, {274}},        {16, 9, {132, -350, 152, -330}, {276}},
};

// Moves a region from anchor-relative to page coordinates. With the anchor at (170, 96), the
// offsets of position 2 become {300, 471, 310, 481}.
Rect At(Point a, const Rect& o) { return Rect{a.x + o.left, a.y + o.top, a.x + o.right, a.y + o.bottom}; }

// The result of the anchor search. Kind 0 with the default point means that nothing was found.
struct Located {
    int kind = 0;
    Point anchor{};
    // Set only for an end panel whose strip lies in the left third of the page, which tells the
    // end of a level from the end of the game.
    bool leftThird = false;
};

// The end-panel test around a strip match at m.
bool EndPanelConfirmed(test::PracticePage& page, Point m) {
    const Rect dark{m.x + 35, m.y - 8, m.x + 140, m.y + 10};
    // Either dark shade must reach 50 pixels by itself; 30 of one and 30 of the other are not
    // enough.
    if (page.Count(MakeColour(33, 33, 33), dark, 5) < 50 && page.Count(MakeColour(0, 0, 0), dark, 5) < 50) return false;
    // Ten orange pixels are needed in one of two small boxes, below or above the strip. For a
    // match at (300, 200) these are rows 212 to 228 and rows 177 to 193, both in columns 320 to
    // 330.
    return page.Count(MakeColour(255, 150, 0), Rect{m.x + 20, m.y + 12, m.x + 30, m.y + 28}, 35) >= 10 ||
           page.Count(MakeColour(255, 150, 0), Rect{m.x + 20, m.y - 23, m.x + 30, m.y - 7}, 35) >= 10;
}

// The anchor search over the whole page: frame strips first, then the families in order.
Located Locate(test::PracticePage& page) {
    const Rect all{0, 0, practice::kPageWidth - 1, practice::kPageHeight - 1};
    // A strip that is not found passes the turn to the next one. The first strip found settles the
    // matter: if the panel around it is not confirmed, the other strips are not tried and the
    // families follow.
    for (int id : {998, 997, 996}) {
        Point m{};
        if (!page.Find(id, all, 35, m)) continue;
        if (EndPanelConfirmed(page, m)) return {2, m, m.x < practice::kPageWidth / 3};
        break;
    }
    for (const Family& f : kFamilies) {
        for (int id : f.ids) {
            Point m{};
            if (page.Find(id, all, f.tolerance, m)) return {f.kind, m, false};
        }
    }
    return {};
}

// Gives the anchor at which each screen is drawn. The lost screen has none and gets the default
// point, the same that Locate returns when nothing matches.
Point ExpectedAnchor(Screen s) {
    switch (s) {
        case Screen::Title: return practice::kTitleAnchor;
        case Screen::Menu: return practice::kMenuAnchor;
        case Screen::ChooseSeeds: case Screen::Lawn: return practice::kLawnAnchor;
        case Screen::LevelEnd: return practice::kLevelEndAnchor;
        case Screen::GameEnd: return practice::kGameEndAnchor;
        case Screen::BarButton: return practice::kBarButtonAnchor;
        case Screen::Note: return practice::kNoteAnchor;
        case Screen::WoodSign: return practice::kWoodSignAnchor;
        case Screen::Notice: return practice::kNoticeAnchor;
        case Screen::Scatter: return practice::kScatterAnchor;
        case Screen::LevelLost: return {};
    }
    return {};
}


class ShowcaseTest : public ::testing::Test {
protected:
    static const std::vector<practice::ShowcaseScreen>& Shots() {
        // The showcase is built once, on first use, and shared by all tests here, while each test
        // gets a page of its own.
        static const std::vector<practice::ShowcaseScreen> shots = practice::Showcase();
        return shots;
    }
    test::PracticePage page;
};

TEST_F(ShowcaseTest, EachScreenIsLocatedAsItsKindAtItsAnchor) {
    std::set<Screen> seen;
    for (const auto& shot : Shots()) {
        SCOPED_TRACE(shot.name);
        page.Show(shot.game);
        const Located found = Locate(page);
        EXPECT_EQ(found.kind, practice::AnchorKind(shot.game.CurrentScreen()));
        EXPECT_EQ(found.anchor, ExpectedAnchor(shot.game.CurrentScreen()));
        EXPECT_EQ(found.leftThird, shot.game.CurrentScreen() == Screen::LevelEnd);
        seen.insert(shot.game.CurrentScreen());
    }
    // Twelve is the number of screens ExpectedAnchor handles, the lost screen included, so a new
    // screen must raise it.
    EXPECT_EQ(seen.size(), 12u) << "every screen kind is in the showcase";
}

TEST_F(ShowcaseTest, PositionTemplatesShowInsideTheirRegionsWhereDrawn) {
    for (const auto& shot : Shots()) {
        SCOPED_TRACE(shot.name);
        page.Show(shot.game);
        const Point a = ExpectedAnchor(shot.game.CurrentScreen());
        const int kind = practice::AnchorKind(shot.game.CurrentScreen());
        std::set<int> shown;
        for (const Position& p : kPositions) {
            if (p.kind != kind) continue;
            // The ids are alternatives: the first one found marks the position and ends the
            // search. It must also lie exactly where its sprite was drawn, so a chance match
            // inside the region fails.
            for (int id : p.ids) {
                Point at{};
                if (!page.Find(id, At(a, p.offsets), 25, at)) continue;
                shown.insert(p.index);
                const std::vector<Point> intended = page.Intended(id);
                EXPECT_NE(std::find(intended.begin(), intended.end(), at), intended.end())
                    << "position " << p.index << " template " << id << " at (" << at.x << ", " << at.y << ")";
                break;
            }
        }
        // End panels are checked apart: a strip must lie in the region around the anchor and the
        // colours near it must confirm the panel.
        if (kind == 2) {
            Point m{};
            const Rect region8 = At(a, {-82, -66, 216, 86});
            bool strip = false;
            for (int id : {998, 997, 996}) {
                if (page.Find(id, region8, 35, m)) {
                    strip = true;
                    break;
                }
            }
            if (strip && EndPanelConfirmed(page, m)) shown.insert(8);
            // Without a strip m keeps its default value, so this fails for a missing strip as well
            // as for one in the wrong place.
            EXPECT_EQ(m, a);
        }
        // Comparing whole sets catches positions that are missing and positions that should not
        // show.
        EXPECT_EQ(shown, test::ExpectedPositions(shot.game));
    }
}

TEST_F(ShowcaseTest, NoReferenceBitmapShowsWhereItWasNotDrawn) {
    for (const auto& shot : Shots()) {
        page.Show(shot.game);
        // Comparing with an empty list, instead of testing for emptiness, makes a failure print
        // every stray match with its place.
        EXPECT_EQ(page.StrayMatches(), std::vector<std::string>{}) << shot.name;
    }
}

// practice.exe draws each frame into the memory of an earlier one.
TEST_F(ShowcaseTest, AScreenDrawnOverAnotherIsTheSameAsDrawnAfresh) {
    practice::Scene reused;
    for (size_t i = 0; i < Shots().size(); ++i) {
        // Each screen is drawn over the one before it in the list, and the first over the last:
        // for i = 0 the index is size - 1.
        const practice::ShowcaseScreen& before = Shots()[(i + Shots().size() - 1) % Shots().size()];
        const practice::ShowcaseScreen& now = Shots()[i];
        SCOPED_TRACE(now.name + " over " + before.name);
        practice::Render(before.game, reused);
        practice::Render(now.game, reused);
        const practice::Scene fresh = practice::Render(now.game);
        const Rect differs = practice::ChangedArea(fresh.page, reused.page);
        // A right edge left of the left edge stands for an empty area, so no pixel differs.
        EXPECT_LT(differs.right, differs.left);
        EXPECT_EQ(reused.placed.size(), fresh.placed.size());
    }
}

TEST_F(ShowcaseTest, EveryReferenceBitmapShowsOnSomeScreen) {
    std::set<int> shown;
    for (const auto& shot : Shots()) {
        page.Show(shot.game);
        for (const practice::TemplateSpec& spec : practice::TemplateTable()) {
            // Templates already seen, or whose sprite is not on this screen, are passed over
            // before the search of the whole page.
            if (shown.count(spec.id) != 0 || page.Intended(spec.id).empty()) continue;
            if (!page.AllMatches(spec.id, spec.tolerance).empty()) shown.insert(spec.id);
        }
    }
    for (const practice::TemplateSpec& spec : practice::TemplateTable()) {
        // The home icon belongs to the browser look of practice.exe; the lawn patches are
        // checked on the bare lawn.
        if (spec.id == 988 || spec.sprite == practice::Sprite::LawnDay || spec.sprite == practice::Sprite::LawnNight) continue;
        EXPECT_EQ(shown.count(spec.id), 1u) << "template " << spec.id;
    }
}

TEST_F(ShowcaseTest, EndPanelsShowTheirNumbersWhereTheyAreRead) {
    TextRecog reader(page.Ports(), LetterTable);
    int panels = 0;
    for (const auto& shot : Shots()) {
        const Screen s = shot.game.CurrentScreen();
        if (s != Screen::GameEnd && s != Screen::LevelEnd) continue;
        SCOPED_TRACE(shot.name);
        ++panels;
        page.Show(shot.game);
        const Point a = ExpectedAnchor(s);
        reader.SetSource(test::PracticePage::kWindow, kLetterFontId);
        const ColourRef white = MakeColour(255, 255, 255);
        // The tokens are read 21 pixels below the score, in a box of the same size. The two calls
        // differ otherwise only in their second colour, black here and grey for the score.
        EXPECT_EQ(reader.ReadText(Rect{a.x - 221, a.y - 151, a.x - 108, a.y - 128}, white, MakeColour(0, 0, 0), 25),
                  std::to_string(shot.game.ShownTokens()));
        EXPECT_EQ(reader.ReadText(Rect{a.x - 221, a.y - 172, a.x - 108, a.y - 149}, white, MakeColour(120, 120, 120), 25),
                  std::to_string(shot.game.ShownScore()));
        EXPECT_GT(shot.game.ShownScore(), 0);
    }
    // Counting the panels keeps the test from passing when the showcase holds no end panels and
    // the loop skips everything.
    EXPECT_EQ(panels, 5);  // a level's, two games', and two that show every digit
}

}  // namespace
}  // namespace vardel
