#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/engine_state.h"
#include "locate/game_area.h"
#include "locate/game_screen.h"
#include "locate/window_search.h"
#include "platform/sim/sim_platform.h"
#include "support/test_images.h"
#include "vision/capture.h"
#include "vision/classifier.h"
#include "vision/matching.h"

namespace vardel {
namespace {

using test::Blit;
using test::PatternedTemplate;
using test::SetPixel;
using test::SolidImage;

constexpr ColourRef kPage = MakeColour(40, 120, 60);
constexpr Point kAnchor{105, 105};  // the centre of an 11 x 11 anchor drawn at (100, 100)

// Records the id of every template it loads. In the literal search mode each search loads
// its template afresh, so the record lists the searches in order.
class CountingTemplates final : public TemplateSource {
public:
    explicit CountingTemplates(const TemplateSource& source) : source_(source) {}
    std::vector<int> Loaded() const { return loaded_; }

protected:
    CxImage LoadUncached(int resourceId) const override {
        loaded_.push_back(resourceId);
        return source_.LoadFresh(resourceId);
    }

private:
    const TemplateSource& source_;
    mutable std::vector<int> loaded_;
};

bool IsLawnPatch(int id) {
    const std::pair<int, int> families[] = {{182, 206}, {229, 253}, {263, 272}, {285, 304}, {307, 311}};
    return std::any_of(std::begin(families), std::end(families),
                       [id](const std::pair<int, int>& f) { return id >= f.first && id <= f.second; });
}

// A game page in a sim browser. Templates are patterned pictures of their listed size,
// each with its own pattern; `Show` draws one at an anchor-relative top-left corner.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        browser = sim.desktop.CreateTopLevel({"Game", "Chrome_WidgetWin_1", Rect{0, 0, 848, 600}});
        page = SolidImage(848, 600, kPage);
    }

    CxImage Template(int id, int32_t w = 11, int32_t h = 11) {
        CxImage t = PatternedTemplate(w, h, static_cast<uint32_t>(id));
        sim.templates.Add(id, t);
        return t;
    }
    // Draws template `id` with its top-left at anchor + (dx, dy); returns its centre.
    Point Show(int id, int32_t dx, int32_t dy, int32_t w = 11, int32_t h = 11) {
        Blit(page, Template(id, w, h), anchor.x + dx, anchor.y + dy);
        return Point{anchor.x + dx + w / 2, anchor.y + dy + h / 2};
    }
    void Known(std::initializer_list<int> ids) {
        for (int id : ids) Template(id);
    }
    std::string Classify() {
        sim.desktop.SetPicture(browser, page);
        std::string flags;
        for (int pass = 0; pass < 6; ++pass) {
            flags = screen.ClassifyScreen();
            if (locationState.areaLocated) break;
        }
        return flags;
    }
    static std::string Flags(std::initializer_list<int> set) {
        std::string flags(18, '.');
        for (int p : set) flags[static_cast<size_t>(p)] = 'X';
        return flags;
    }

    // The templates searched while `run` classifies with `counted`, a screen on the same
    // sim whose searches are logged.
    std::vector<int> TemplatesSearched(const std::function<void()>& run) {
        const auto before = static_cast<std::ptrdiff_t>(counting.Loaded().size());
        recognitionState.searchMode = SearchMode::Literal;
        run();
        recognitionState.searchMode = SearchMode::Fast;
        const std::vector<int> loaded = counting.Loaded();
        return std::vector<int>(loaded.begin() + before, loaded.end());
    }
    // Seeds the random source so that its first draws, each taken modulo its count, give
    // the wanted indices.
    void SeedDraws(std::initializer_list<std::pair<int, int>> countAndIndex) {
        for (uint32_t seed = 1;; ++seed) {
            CrtRandom probe(seed);
            bool fits = true;
            for (const auto& [count, index] : countAndIndex) fits = fits && probe.Next() % count == index;
            if (fits) return sim.random.Seed(seed);
        }
    }

    sim::SimPlatform sim;
    WindowHandle browser;
    CxImage page;
    Point anchor = kAnchor;
    GameScreen screen{sim.ports};
    CountingTemplates counting{sim.templates};
    Platform countingPorts{sim.desktop, sim.desktop,  sim.desktop, sim.clock,
                           sim.clock,   sim.settings, counting,    sim.random};
    GameScreen counted{countingPorts};
};

class LawnTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Show(305, -5, -5);  // the lawn anchor
    }
};

TEST_F(LawnTest, LawnPositionsAndTheSeedPanel) {
    Show(216, 27 + 4, 70 + 4);      // seed panel (13)
    Show(218, 105 + 10, 355 + 10, 7, 7);  // its button (5)
    Show(262, 223, 306);            // 14
    Show(274, 168 + 3, 82 + 3);     // 15
    Show(280, 139 + 20, 244 + 5);   // 1
    Known({260, 281, 219});
    EXPECT_EQ(Classify(), Flags({1, 5, 13, 14, 15}));
    EXPECT_EQ(locationState.anchorKind, 1);
    EXPECT_EQ(recognitionState.boardPictureRect, (Rect{kAnchor.x + 3, kAnchor.y + 98, kAnchor.x + 298, kAnchor.y + 354}));
    EXPECT_EQ(recognitionState.boardPicture.Width(), 296u);
}

TEST_F(LawnTest, WithoutTheSeedPanelItsButtonIsNeverSet) {
    Show(218, 105 + 10, 355 + 10, 7, 7);
    Known({216, 262, 260, 274, 280, 281, 219});
    EXPECT_EQ(Classify(), Flags({}));
    EXPECT_EQ(recognitionState.boardPictureRect, (Rect{kAnchor.x + 19, kAnchor.y - 6, kAnchor.x + 511, kAnchor.y + 391}));
}

TEST_F(LawnTest, TheSeedPanelKeepsTheOtherDetectorsQuiet) {
    Show(216, 31, 74);
    const Point sun = Show(176, 300, 200, 9, 9);
    (void)sun;
    const Point packet = Show(211, 50, 120);
    Classify();
    ASSERT_EQ(engineState.objectRecords.size(), 1u);
    EXPECT_EQ(engineState.objectRecords[0].choicePoint, packet);
    EXPECT_FALSE(IsPresent(engineState.objectRecords[0].sunPoint));
}

// The present points of a record, in a fixed order, for comparing whole records.
std::string PresentPoints(const mainType& r) {
    std::string text;
    const std::pair<const char*, Point> points[] = {{"choice", r.choicePoint}, {"lift", r.liftPoint},
                                                    {"below", r.belowPoint},   {"cell", r.targetCell},
                                                    {"seed", r.seedPoint},     {"sun", r.sunPoint},
                                                    {"spare", r.sparePoint}};
    for (const auto& [name, p] : points) {
        if (!IsPresent(p)) continue;
        text += std::string(text.empty() ? "" : " ") + name + " " + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    return text;
}

// The lawn's detectors run in order (a marker on the lawn, then one in the strip below the
// seed bar, then suns, then a seed and its cell) and the first that finds something is the
// only one: each case draws everything from one stage on and gets that stage's record.
TEST_F(LawnTest, MarkersThenSunsThenPlanting) {
    enum Stage { kBelow, kLift, kSun, kPlanting };
    for (const Stage first : {kBelow, kLift, kSun, kPlanting}) {
        SetUp();
        Known({176, 177, 212, 258, 259, 207, 261});
        mainType expected;
        // Kind 4 in the bar: its cells from x+74, where patch 192 is one.
        expected.seedPoint = Show(181, 100, 0);
        expected.targetCell = Show(192, 150, 200);
        if (first <= kSun) {
            Show(258, 10, 150, 5, 5);
            expected = mainType{};
            expected.sunPoint = Show(176, 300, 200, 9, 9);  // the large sun wins over the small one
        }
        if (first <= kLift) {
            expected = mainType{};
            expected.liftPoint = Show(261, 100, 70, 7, 9);
        }
        if (first == kBelow) {
            expected = mainType{};
            expected.belowPoint = Show(207, 200, 100, 6, 9);  // 261 is not even searched
        }
        Classify();
        ASSERT_EQ(engineState.objectRecords.size(), 1u) << "from stage " << first;
        EXPECT_EQ(PresentPoints(engineState.objectRecords[0]), PresentPoints(expected)) << "from stage " << first;
    }
}

TEST_F(LawnTest, SmallSunsOnlyInTheLeftStrip) {
    Known({176, 177, 212, 259});
    Show(258, 200, 150, 5, 5);
    Classify();
    EXPECT_TRUE(engineState.objectRecords.empty());
    const Point small = Show(258, 10, 150, 5, 5);
    Classify();
    ASSERT_EQ(engineState.objectRecords.size(), 1u);
    EXPECT_EQ(engineState.objectRecords[0].sunPoint, small);
}

TEST_F(LawnTest, SeedChoiceRules) {
    struct Case {
        const char* name;
        std::vector<int> shown;  // drawn along the panel in this order
        int expected;            // the id whose centre is chosen, or 0 for no record
    };
    const Case cases[] = {
        {"228 and 180: 180", {211, 228, 180}, 180},
        {"257 with 178: 257", {178, 180, 257, 228}, 257},
        {"178 without 282: 178", {211, 178}, 178},
        {"178 with 282, no 257: earlier rules", {178, 282, 180}, 180},
        {"only 179", {179}, 179},
        {"181 only when nothing else", {181}, 181},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Known({211, 225, 179, 217, 255, 256, 181, 228, 180, 257, 178, 282});
        Show(216, 31, 74);
        std::map<int, Point> centres;
        int32_t dx = 10;
        for (int id : c.shown) {
            centres[id] = Show(id, dx, 120);
            dx += 30;
        }
        Classify();
        if (c.expected == 0) {
            EXPECT_TRUE(engineState.objectRecords.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(engineState.objectRecords.size(), 1u) << c.name;
        EXPECT_EQ(engineState.objectRecords[0].choicePoint, centres[c.expected]) << c.name;
    }
}

TEST_F(LawnTest, PlantingChoosesACellOfTheSeedsFamily) {
    Known({176, 177, 212, 258, 259, 207, 261});
    const Point seed = Show(181, 100, 0);  // kind 4: family D from x+74 (no reserve)
    const Point cell = Show(192, 150, 200);
    Show(192, 160, 300);                     // the same patch lower down is not a second cell
    Show(193, 20, 200);                      // left of x+74: outside the search
    Classify();
    ASSERT_EQ(engineState.objectRecords.size(), 1u);
    EXPECT_EQ(engineState.objectRecords[0].seedPoint, seed);
    EXPECT_EQ(engineState.objectRecords[0].targetCell, cell);
}

TEST_F(LawnTest, AnEmptySeedBarMakesNoRecordAndSearchesNoCell) {
    Show(192, 150, 200);
    sim.desktop.SetPicture(browser, page);
    const std::vector<int> searched = TemplatesSearched([&] {
        for (int pass = 0; pass < 6 && !locationState.areaLocated; ++pass) counted.ClassifyScreen();
    });
    ASSERT_TRUE(locationState.areaLocated);
    EXPECT_NE(std::find(searched.begin(), searched.end(), 257), searched.end());  // the seed bar was searched
    EXPECT_EQ(std::count_if(searched.begin(), searched.end(), IsLawnPatch), 0);
    EXPECT_TRUE(engineState.objectRecords.empty());
}

// Kind 7 plants from x+180 when the left side is reserved (kind 2, 8 or 9 in the seed
// bar, or 4 or more pixels of either reserve colour there), else from x+74. Free cells
// at x+100 (patch 192) and x+200 (patch 193); the draws pick kind 7 and, of two cells,
// the first.
TEST_F(LawnTest, KindSevenCellsStartRightOfAReservedLeftSide) {
    constexpr ColourRef kReserveFirst = 0x197962;
    constexpr ColourRef kReserveSecond = 0x7F6D28;
    struct Case {
        const char* name;
        int otherKind;      // the template of a second kind in the bar, or 0
        int indexOfKind7;   // in the kind list, which follows the search order 2, 7, 8, 9
        int firstPixels;    // of kReserveFirst in the bar
        int secondPixels;   // of kReserveSecond
        bool reserved;
    };
    const Case cases[] = {
        {"kind 7 alone", 0, 0, 0, 0, false},
        {"kind 2 beside it", 179, 1, 0, 0, true},
        {"kind 8 beside it", 225, 0, 0, 0, true},
        {"kind 9 beside it", 211, 0, 0, 0, true},
        {"4 pixels of the first colour", 0, 0, 4, 0, true},
        {"3 pixels of the first colour", 0, 0, 3, 0, false},
        {"3 of the first, 4 of the second", 0, 0, 3, 4, true},
        {"3 of each", 0, 0, 3, 3, false},
        {"4 of the second colour", 0, 0, 0, 4, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Known({176, 177, 212, 258, 259, 207, 261});
        const Point seed = Show(217, 100, 0);
        if (c.otherKind != 0) Show(c.otherKind, 150, 0);
        for (int i = 0; i < c.firstPixels; ++i) SetPixel(page, anchor.x + 250 + 2 * i, anchor.y + 10, kReserveFirst);
        for (int i = 0; i < c.secondPixels; ++i) SetPixel(page, anchor.x + 250 + 2 * i, anchor.y + 20, kReserveSecond);
        const Point left = Show(192, 100, 200);
        const Point right = Show(193, 200, 200);
        SeedDraws({{c.otherKind != 0 ? 2 : 1, c.indexOfKind7}, {2, 0}});
        Classify();
        ASSERT_EQ(engineState.objectRecords.size(), 1u) << c.name;
        EXPECT_EQ(engineState.objectRecords[0].seedPoint, seed) << c.name;
        EXPECT_EQ(engineState.objectRecords[0].targetCell, c.reserved ? right : left) << c.name;
    }
}

TEST_F(ScreenTest, OtherKindsSetTheirOwnPositions) {
    struct Case {
        int anchorId;
        Point at;                                  // where the anchor's centre is
        std::vector<std::pair<int, Point>> shown;  // template, anchor-relative top-left
        std::string expected;
    };
    // Anchors low on the page for the positions above them, high for those below.
    const Case cases[] = {
        {171, {105, 105}, {{172, {100, 30}}}, Flags({0})},
        {213, {300, 420}, {{283, {5, -180}}, {214, {10, -240}}}, Flags({9, 10})},
        {226, {300, 420}, {{227, {20, -12}}}, Flags({3})},
        {220, {105, 105}, {{221, {150, 270}}}, Flags({4})},
        {208, {105, 105}, {{209, {130, 300}}}, Flags({6})},
        {275, {300, 420}, {{276, {135, -345}}}, Flags({16})},
    };
    const std::map<int, Size> sizes = {{172, {59, 9}}, {283, {41, 21}}, {227, {35, 3}}, {221, {7, 7}}, {209, {6, 6}},
                                       {226, {12, 4}}};
    for (const Case& c : cases) {
        SetUp();
        anchor = c.at;
        const auto size = [&](int id) { return sizes.count(id) ? sizes.at(id) : Size{11, 11}; };
        Known({305, 157, 223, 224, 220, 275, 277, 226, 213, 208, 273, 171, 998, 997, 996});
        Known({175, 284, 215, 222, 210});
        Template(226, 12, 4);
        Blit(page, sim.templates.Get(c.anchorId), anchor.x - size(c.anchorId).width / 2,
             anchor.y - size(c.anchorId).height / 2);
        for (const auto& [id, at] : c.shown) Show(id, at.x, at.y, size(id).width, size(id).height);
        EXPECT_EQ(Classify(), c.expected) << c.anchorId;
        EXPECT_EQ(recognitionState.screenFlags[11], '.');
    }
}

TEST_F(ScreenTest, TheYellowBarMovesRegionSevenAndItsSample) {
    Template(173, 12, 27);
    Known({174});
    Blit(page, sim.templates.Get(173), kAnchor.x - 6, kAnchor.y - 13);  // anchor kind 4 is the bar itself
    EXPECT_EQ(Classify(), Flags({7}));
    EXPECT_EQ(locationState.anchorKind, 4);
    const Point bar{screen.anchorX, screen.anchorY};  // the first match in region 7 is the bar
    EXPECT_EQ(screen.regions[7], (Rect{bar.x - 5, bar.y - 9, bar.x + 78, bar.y + 11}));
    EXPECT_EQ(recognitionState.flagSamples[7].Width(), 84u);
}

TEST_F(ScreenTest, EndPanelIsConfirmedAndRegionEightRecentred) {
    Template(998, 7, 23);
    const Point strip = Show(998, -3, -11, 7, 23);
    for (int i = 0; i < 60; ++i) SetPixel(page, strip.x + 40 + i % 60, strip.y + i / 60, MakeColour(0, 0, 0));
    for (int i = 0; i < 12; ++i) SetPixel(page, strip.x + 22 + i % 6, strip.y + 14 + i / 6, MakeColour(255, 150, 0));
    EXPECT_EQ(Classify(), Flags({8}));
    EXPECT_EQ(locationState.anchorKind, 2);
    EXPECT_EQ(screen.regions[8], (Rect{strip.x + 30, strip.y - 12, strip.x + 152, strip.y + 15}));
}

TEST_F(LawnTest, AHeldButtonRunsNoSearch) {
    Show(262, 223, 306);
    sim.desktop.SetPicture(browser, page);
    const std::vector<int> located = TemplatesSearched([&] {
        for (int pass = 0; pass < 6 && !locationState.areaLocated; ++pass) counted.ClassifyScreen();
    });
    ASSERT_TRUE(locationState.areaLocated);
    ASSERT_FALSE(located.empty());
    sim.desktop.PressPhysicalButton(MouseButton::Left, true);
    const std::vector<int> held = TemplatesSearched([&] {
        EXPECT_EQ(counted.ClassifyScreen(), Flags({14}));
        EXPECT_EQ(counted.ClassifyScreen(), Flags({14}));
    });
    EXPECT_TRUE(held.empty());
}

TEST_F(LawnTest, NotLocatedGivesDotsAndAHeldButtonRepeatsTheLastResult) {
    Show(262, 223, 306);
    EXPECT_EQ(Classify(), Flags({14}));
    sim.desktop.PressPhysicalButton(MouseButton::Left, true);
    EXPECT_EQ(screen.ClassifyScreen(), Flags({14}));
    EXPECT_EQ(screen.ClassifyScreen(), Flags({14}));
    sim.desktop.PressPhysicalButton(MouseButton::Left, false);
    sim.desktop.Close(browser);
    EXPECT_EQ(screen.ClassifyScreen(), Flags({}));
    EXPECT_EQ(recognitionState.screenFlags, Flags({14}));  // the previous result stays
}

}  // namespace
}  // namespace vardel
