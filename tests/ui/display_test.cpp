#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "engine/hand_over.h"
#include "settings/settings.h"
#include "support/test_images.h"
#include "ui/display.h"
#include "vision/classifier.h"

namespace vardel {
namespace {

using Kind = DisplayDrawStep::Kind;

constexpr Size kClient{220, 180};
// A 493 x 398 board grabbed at (30, 40) of the game window.
constexpr Rect kLargeBoard{30, 40, 522, 437};

// 18 dots with an X at each of `positions`.
std::string State(std::initializer_list<int> positions) {
    std::string state = blankScreenFlags;
    for (int p : positions) state[static_cast<size_t>(p)] = kFlagSet;
    return state;
}

std::vector<Rect> MarkerTargets(const std::vector<DisplayDrawStep>& steps) {
    std::vector<Rect> targets;
    for (const DisplayDrawStep& step : steps) {
        if (step.kind == Kind::Marker) targets.push_back(step.target);
    }
    return targets;
}

Rect MarkerAt(Point topLeft) { return Rect{topLeft.x, topLeft.y, topLeft.x + 23, topLeft.y + 23}; }

// The blink state is process-wide: every test starts from the program's start values.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        userSettings.alwaysHint = true;
        recognitionState.boardPictureRect = kLargeBoard;
    }

    // Whether each of `paints` paints draws a marker.
    std::vector<int> MarkersPerPaint(int paints) {
        std::vector<int> drawn;
        for (int i = 0; i < paints; ++i) drawn.push_back(static_cast<int>(MarkerTargets(display.Paint(kClient)).size()));
        return drawn;
    }

    int invalidations = 0;
    VardelDisplay display{[this] { ++invalidations; }};
};

TEST_F(DisplayTest, ConstructionReleasesTheBoardPictureAndStartsWithoutHints) {
    recognitionState.boardPicture = test::SolidImage(4, 4, MakeColour(1, 2, 3));
    VardelDisplay fresh;
    EXPECT_TRUE(recognitionState.boardPicture.IsEmpty());
    for (Point p : fresh.HintPoints()) EXPECT_EQ(p, kAbsentPoint);
    EXPECT_TRUE(fresh.State().empty());
}

TEST_F(DisplayTest, SetScreenStateAndShowHintAskForOnePaintEach) {
    display.SetScreenState(State({1}));
    display.ShowHint({3});
    EXPECT_EQ(invalidations, 2);
    display.Paint(kClient);
    EXPECT_EQ(invalidations, 2);
}

// The first code places the marker; (x - 12, y - 12) is where it is drawn.
TEST_F(DisplayTest, ActionCodePlacesOneMarkerAtItsElementPosition) {
    struct Case {
        ActionList actions;
        std::optional<Point> markerTopLeft;
    };
    const Case cases[] = {
        {{3}, Point{48, 68}},  {{3, 0}, Point{48, 68}}, {{16}, Point{48, 68}}, {{0}, Point{48, 48}},
        {{8}, Point{48, 48}},  {{9}, Point{50, 48}},    {{10}, Point{49, 48}}, {{}, std::nullopt},
        {{18}, std::nullopt},  {{-1}, std::nullopt},
    };
    display.SetScreenState(State({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions.empty() ? -100 : c.actions.front());
        displayState.previousHint = {};  // each case a new hint
        display.ShowHint(c.actions);
        const std::vector<Rect> markers = MarkerTargets(display.Paint(kClient));
        if (c.markerTopLeft) {
            EXPECT_EQ(markers, std::vector<Rect>{MarkerAt(*c.markerTopLeft)});
        } else {
            EXPECT_TRUE(markers.empty());
        }
    }
}

// The engine's move and its source in window coordinates, scaled onto the board picture
// at (1, 6) and truncated toward zero.
TEST_F(DisplayTest, DecidedMoveIsScaledOntoTheBoardPicture) {
    struct Case {
        Rect board;
        Point move;
        Point source;
        Point hint0;
        Point hint1;
    };
    const Case cases[] = {
        {kLargeBoard, {130, 140}, kAbsentPoint, {43, 46}, kAbsentPoint},
        {kLargeBoard, {130, 140}, {30, 40}, {43, 46}, {1, 6}},
        {kLargeBoard, kAbsentPoint, {130, 140}, kAbsentPoint, {43, 46}},
        {kLargeBoard, {20, 40}, kAbsentPoint, {-3, 6}, kAbsentPoint},  // -3.26 truncates to -3
        {Rect{0, 0, 99, 49}, {99, 49}, kAbsentPoint, {100, 55}, kAbsentPoint},
        {Rect{10, 10, 5, 5}, {7, 7}, {8, 8}, kAbsentPoint, kAbsentPoint},  // no board grabbed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y << " / " << c.source.x << "," << c.source.y);
        recognitionState.boardPictureRect = c.board;
        handOver.decidedMove.Store(c.move);
        handOver.decidedSource.Store(c.source);
        display.ShowHint({kPlayDecidedMove});
        EXPECT_EQ(display.HintPoints()[0], c.hint0);
        EXPECT_EQ(display.HintPoints()[1], c.hint1);
        for (size_t k = 2; k < kHintPointCount; ++k) EXPECT_EQ(display.HintPoints()[k], kAbsentPoint);
    }
}

TEST_F(DisplayTest, DecidedMoveMarkersAreDrawnOnlyForPointsInsideThePanel) {
    display.SetScreenState(State({}));
    handOver.decidedMove.Store(Point{130, 140});
    handOver.decidedSource.Store(Point{20, 40});  // hint point (-3, 6): no marker
    display.ShowHint({kPlayDecidedMove});
    EXPECT_EQ(MarkerTargets(display.Paint(kClient)), std::vector<Rect>{MarkerAt(Point{31, 34})});

    ResetMove();
    display.ShowHint({kPlayDecidedMove});
    EXPECT_TRUE(MarkerTargets(display.Paint(kClient)).empty());
}

// Positions 0..8 show the first one set; 9..11 only the one the hint points at exactly;
// otherwise the board picture.
TEST_F(DisplayTest, ElementPictureOrBoardPicture) {
    for (size_t i = 0; i < recognitionState.flagSamples.size(); ++i) {
        recognitionState.flagSamples[i] = test::SolidImage(static_cast<int32_t>(5 + i), 3, MakeColour(10, 20, static_cast<uint8_t>(i)));
    }
    const std::optional<int> kBoard;
    struct Case {
        std::string state;
        ActionList hint;
        std::optional<int> slot;
    };
    const Case cases[] = {
        {State({2, 5}), {}, 2},
        {State({0, 10}), {10}, 0},
        {State({8, 9}), {9}, 8},
        {State({10}), {10}, 10},      // hint point (61, 60)
        {State({10}), {9}, kBoard},   // hint point (62, 60)
        {State({10}), {}, kBoard},
        {State({9, 10}), {9}, 9},
        {State({11}), {3}, 11},       // element 11 shares (60, 80) with element 3
        {State({12}), {12}, kBoard},  // pictures come from positions 0..11 only
        {State({}), {3}, kBoard},
        {"..X", {}, 2},
        {".", {}, kBoard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        display.SetScreenState(c.state);
        display.ShowHint(c.hint);
        const std::vector<DisplayDrawStep> steps = display.Paint(kClient);
        ASSERT_GE(steps.size(), 2u);
        if (c.slot) {
            const Point at = display.ElementPositions()[static_cast<size_t>(*c.slot)];
            EXPECT_EQ(steps[1], (DisplayDrawStep{Kind::FlagSample, *c.slot, Rect{at.x, at.y, at.x + 5 + *c.slot, at.y + 3}}));
        } else {
            EXPECT_EQ(steps[1].kind, Kind::BoardPicture);
        }
        for (size_t k = 2; k < steps.size(); ++k) EXPECT_EQ(steps[k].kind, Kind::Marker);
    }
}

TEST_F(DisplayTest, BoardPictureIsDrawnAtMost210By160AtOneSix) {
    struct Case {
        Rect board;
        Rect target;
    };
    const Case cases[] = {
        {kLargeBoard, {1, 6, 211, 166}},
        {Rect{5, 5, 104, 54}, {1, 6, 101, 56}},  // 100 x 50: its own size
        {Rect{0, 0, 299, 99}, {1, 6, 211, 106}},  // axes scaled independently
        {Rect{0, 0, 149, 399}, {1, 6, 151, 166}},
    };
    display.SetScreenState(State({}));
    for (const Case& c : cases) {
        recognitionState.boardPictureRect = c.board;
        EXPECT_EQ(display.Paint(kClient)[1], (DisplayDrawStep{Kind::BoardPicture, -1, c.target}));
    }
}

TEST_F(DisplayTest, SameHintKeepsTheBlinkPhaseAndANewHintShowsAtTheNextPaint) {
    display.SetScreenState(State({}));
    display.ShowHint({3});
    EXPECT_EQ(MarkersPerPaint(1), std::vector<int>{1});
    display.ShowHint({4});  // a different code at the same point: the same hint
    EXPECT_EQ(MarkersPerPaint(2), (std::vector<int>{0, 1}));
    display.ShowHint({0});
    EXPECT_EQ(MarkersPerPaint(1), std::vector<int>{1});
}

// With AlwaysHint the markers alternate and the paint that finds paintCount = 6 is the
// last to draw them; without it the first paint draws and erases them.
TEST_F(DisplayTest, MarkerLife) {
    struct Case {
        bool alwaysHint;
        bool startHidden;  // the same hint shown again after an odd number of paints
        std::vector<int> markers;
    };
    const Case cases[] = {
        {true, false, {1, 0, 1, 0, 1, 0, 1, 0, 0}},
        {true, true, {0, 1, 0, 1, 0, 1, 0, 0, 0}},
        {false, false, {1, 0, 0, 0}},
        {false, true, {1, 0, 0, 0}},
    };
    display.SetScreenState(State({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alwaysHint << c.startHidden);
        displayState.previousHint = {};
        displayState.blinkPhase = false;
        userSettings.alwaysHint = c.alwaysHint;
        display.ShowHint({3});
        if (c.startHidden) {
            display.Paint(kClient);
            display.ShowHint({3});
        }
        EXPECT_EQ(MarkersPerPaint(static_cast<int>(c.markers.size())), c.markers);
        EXPECT_EQ(display.HintPoints()[0], kAbsentPoint);
    }
}

TEST_F(DisplayTest, EmptyStatePaintsOnlyTheSkinAndKeepsTheMarkers) {
    display.ShowHint({3});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(display.Paint(kClient), std::vector<DisplayDrawStep>{(DisplayDrawStep{Kind::Skin, -1, Rect{0, 0, 220, 180}})});
    }
    EXPECT_EQ(displayState.paintCount, 0);
    EXPECT_FALSE(displayState.blinkPhase);
    EXPECT_EQ(display.HintPoints()[0], (Point{60, 80}));

    display.SetScreenState(State({}));
    EXPECT_EQ(MarkersPerPaint(1), std::vector<int>{1});
}

}  // namespace
}  // namespace vardel
