#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/cycle_state.h"
#include "app/process_state.h"
#include "engine/engine_state.h"
#include "input/mouse_input.h"
#include "locate/game_screen.h"
#include "locate/location_state.h"
#include "platform/sim/sim_platform.h"
#include "settings/settings.h"
#include "support/test_images.h"

namespace vardel {
namespace {

using sim::InputEvent;

struct Click {
    Point at;  // window-relative
    uint32_t moveTick, downTick, upTick;
    MouseButton button;
};

constexpr Point kWindowTopLeft{100, 50};
constexpr int kAnchorTemplate = 305;
constexpr Point kUserCursor{1500, 900};

class PerformActionsTest : public ::testing::Test {
protected:
    // Also run again for each case of a table: the process state starts afresh.
    void SetUp() override {
        ResetProcessState();
        game = sim.desktop.CreateTopLevel({"Practice", "VardelPractice", Rect{100, 50, 1000, 750}});
        sim.desktop.SetForegroundWindow(game);
        sim.desktop.MoveUserCursor(kUserCursor);
        // The anchor shows where the lists are planned: centred on (200, 300).
        sim.templates.Add(kAnchorTemplate, test::PatternedTemplate(11, 11, 1));
        CxImage page = test::SolidImage(900, 700, MakeColour(40, 120, 60));
        test::Blit(page, test::PatternedTemplate(11, 11, 1), 195, 295);
        sim.desktop.SetPicture(game, page);
        locationState.anchorTemplate = kAnchorTemplate;
        screen.gameWindow = game;
        screen.anchorX = 200;
        screen.anchorY = 300;
        screen.regions[3] = Rect{207, 285, 348, 297};
        screen.regions[4] = Rect{339, 559, 448, 590};
        screen.regions[5] = Rect{305, 655, 415, 685};
        screen.regions[8] = Rect{147, 240, 427, 366};
        locationState.dropPoint = Point{458, 528};
        cycleState.autoPlay = true;
    }

    // The clicks sent, from the injected input record.
    std::vector<Click> Clicks() const {
        std::vector<Click> clicks;
        uint32_t lastMove = 0;
        for (const InputEvent& e : sim.desktop.InjectedInput()) {
            if (e.kind == InputEvent::Kind::Move) lastMove = e.tick;
            if (e.kind == InputEvent::Kind::ButtonDown) {
                clicks.push_back({Point{e.cursor.x - kWindowTopLeft.x, e.cursor.y - kWindowTopLeft.y}, lastMove, e.tick, 0,
                                  e.button});
            }
            if (e.kind == InputEvent::Kind::ButtonUp) clicks.back().upTick = e.tick;
        }
        return clicks;
    }

    static bool Inside(Point p, const Rect& halfOpen) {
        return p.x >= halfOpen.left && p.x < halfOpen.right && p.y >= halfOpen.top && p.y < halfOpen.bottom;
    }

    sim::SimPlatform sim;
    WindowHandle game;
    GameScreen screen{sim.ports};
    // The cycle's switches, which the cases turn.
    const PlaySwitches play{cycleState.autoPlay, cycleState.playHintMode};
};

TEST_F(PerformActionsTest, RegionClickLandsOnARandomPointOfTheRegionAndPutsTheCursorBack) {
    sim.random.Seed(77);
    CrtRandom replay(77);
    const Rect& region = screen.regions[3];
    const int32_t x = region.left + replay.Next() % (region.right - region.left);
    const int32_t y = region.top + replay.Next() % (region.bottom - region.top);
    const uint32_t press = 8 + static_cast<uint32_t>(replay.Next() % 8);

    const uint32_t start = sim.clock.TickCount();
    EXPECT_TRUE(screen.PerformActions({3}, play));
    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].at, (Point{x, y}));
    EXPECT_EQ(clicks[0].button, MouseButton::Left);
    EXPECT_EQ(clicks[0].moveTick, start);
    EXPECT_EQ(clicks[0].downTick, start + 50);
    EXPECT_EQ(clicks[0].upTick, start + 50 + press);
    EXPECT_EQ(sim.clock.TickCount(), start + 50 + press + 50);
    EXPECT_EQ(sim.desktop.CursorPosition(), kUserCursor);
}

TEST_F(PerformActionsTest, PlaySpeedPausesBetweenActionsOnly) {
    handOver.decidedMove.Store(Point{400, 400});
    const uint32_t start = sim.clock.TickCount();
    screen.PerformActions({3, kPlayDecidedMove}, play);
    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].moveTick, start);  // nothing before the first action
    EXPECT_EQ(clicks[1].moveTick - (clicks[0].upTick + 50), 602u);
    EXPECT_EQ(sim.clock.TickCount(), clicks[1].upTick + 50);  // nothing after the last action
}

TEST_F(PerformActionsTest, OneClickMoveAndTheLimitRow) {
    struct Case {
        int32_t y;
        bool played;
    };
    for (const Case& c : {Case{300 + 380, true}, Case{300 + 381, false}, Case{300 + 500, false}}) {
        sim.desktop.ClearInjectedInput();
        engineState.rethinkRequested = false;
        handOver.decidedMove.Store(Point{400, c.y});
        handOver.decidedSource.Store(kAbsentPoint);
        screen.PerformActions({kPlayDecidedMove}, play);
        const auto clicks = Clicks();
        ASSERT_EQ(clicks.size(), c.played ? 1u : 0u) << c.y;
        EXPECT_EQ(engineState.rethinkRequested, c.played);
        if (c.played) {
            EXPECT_TRUE(Inside(clicks[0].at, Rect{397, c.y - 3, 403, c.y + 3}));
            EXPECT_EQ(handOver.decidedMove.Load(), kAbsentPoint);
        }
    }
}

TEST_F(PerformActionsTest, TwoClickMoveClicksJustAboveSourceThenTarget) {
    const Point source{250, 200};
    const Point target{500, 450};
    handOver.decidedSource.Store(source);
    handOver.decidedMove.Store(target);
    screen.PerformActions({kPlayDecidedMove}, play);
    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(Inside(clicks[0].at, Rect{247, 197, 253, 200}));
    EXPECT_TRUE(Inside(clicks[1].at, Rect{497, 447, 503, 450}));
    EXPECT_EQ(clicks[0].downTick, clicks[0].moveTick);        // 0 ms before the source
    EXPECT_EQ(clicks[1].moveTick, clicks[0].upTick + 20);     // 20 ms after it
    EXPECT_EQ(clicks[1].downTick, clicks[1].moveTick + 50);   // 50 ms before the target
    EXPECT_EQ(sim.clock.TickCount(), clicks[1].upTick + 200);  // 200 ms after it
    EXPECT_EQ(handOver.decidedMove.Load(), kAbsentPoint);
    EXPECT_EQ(handOver.decidedSource.Load(), kAbsentPoint);
    EXPECT_TRUE(engineState.rethinkRequested);
    EXPECT_EQ(sim.desktop.CursorPosition(), kUserCursor);
}

TEST_F(PerformActionsTest, TwoClickMoveWithItsTargetBelowTheLimitClicksTheSourceTwice) {
    handOver.decidedSource.Store(Point{250, 200});
    handOver.decidedMove.Store(Point{500, 300 + 381});
    screen.PerformActions({kPlayDecidedMove}, play);
    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 2u);
    for (const Click& c : clicks) EXPECT_TRUE(Inside(c.at, Rect{247, 197, 253, 200}));
}

TEST_F(PerformActionsTest, AMoveToTheDropPointGetsThreeMoreClicks) {
    handOver.decidedSource.Store(Point{250, 200});
    handOver.decidedMove.Store(locationState.dropPoint);
    screen.PerformActions({kPlayDecidedMove}, play);
    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 5u);
    const Rect extra[] = {{403, 524, 409, 527}, {346, 524, 352, 527}, {291, 523, 297, 526}};
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Inside(clicks[2 + i].at, extra[i])) << i;

    sim.desktop.ClearInjectedInput();
    handOver.decidedSource.Store(Point{250, 200});
    handOver.decidedMove.Store(Point{locationState.dropPoint.x + 1, locationState.dropPoint.y});
    screen.PerformActions({kPlayDecidedMove}, play);
    EXPECT_EQ(Clicks().size(), 2u);
}

TEST_F(PerformActionsTest, SwappedButtonsClickWithTheRightButtonAndTestIt) {
    sim.desktop.SetButtonsSwapped(true);
    screen.PerformActions({3}, play);
    ASSERT_EQ(Clicks().size(), 1u);
    EXPECT_EQ(Clicks()[0].button, MouseButton::Right);

    sim.desktop.ClearInjectedInput();
    sim.desktop.PressPhysicalButton(MouseButton::Left, true);  // the secondary button under the finger
    EXPECT_FALSE(IsPrimaryButtonDown(sim.desktop));
    sim.desktop.PressPhysicalButton(MouseButton::Right, true);
    EXPECT_TRUE(IsPrimaryButtonDown(sim.desktop));
    screen.PerformActions({3}, play);
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(PerformActionsTest, WhatHappensDuringAPauseCanEndTheList) {
    const WindowHandle other = sim.desktop.CreateTopLevel({"Other", "Notepad", Rect{0, 0, 500, 500}});
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"auto-play switched off", [] { cycleState.autoPlay = false; }},
        {"another window in front", [&] { sim.desktop.SetForegroundWindow(other); }},
        {"the game window closed", [&] { sim.desktop.Close(game); }},
    };
    for (const Case& c : cases) {
        SetUp();
        sim.desktop.ClearInjectedInput();
        // A timer of the UI runs while the pause between the first two actions pumps.
        bool fired = false;
        sim.clock.Arm(42, 300, [&] {
            sim.clock.Kill(42);
            fired = true;
            c.meanwhile();
        });
        screen.PerformActions({3, 4, 5}, play);
        EXPECT_TRUE(fired) << c.name;
        EXPECT_EQ(Clicks().size(), 1u) << c.name;
    }
}

TEST_F(PerformActionsTest, PlayAgainNeedsItsSettingOrPlayHint) {
    userSettings.alwaysPlayAgain = false;
    screen.PerformActions({8, 3}, play);
    EXPECT_TRUE(Clicks().empty());
    cycleState.playHintMode = true;
    screen.PerformActions({8}, play);
    EXPECT_EQ(Clicks().size(), 1u);
}

TEST_F(PerformActionsTest, NothingIsSentWhenItMustNotBe) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        ActionList actions;
    };
    const Case cases[] = {
        {"not located", [&] { screen.anchorX = 0; }, {3}},
        {"button held", [&] { sim.desktop.PressPhysicalButton(MouseButton::Left, true); }, {3}},
        {"auto-play off", [] { cycleState.autoPlay = false; }, {3}},
        {"empty list", [] {}, {}},
        {"region reaching outside the window", [&] { screen.regions[3] = Rect{850, 10, 910, 20}; }, {3}},
        {"move next to the window's edge", [] { handOver.decidedMove.Store(Point{2, 100}); }, {kPlayDecidedMove}},
        {"no move decided", [] {}, {kPlayDecidedMove}},
        {"unknown code", [] {}, {99, -1}},
    };
    for (const Case& c : cases) {
        SetUp();
        sim.desktop.ClearInjectedInput();
        sim.desktop.PressPhysicalButton(MouseButton::Left, false);
        c.setUp();
        EXPECT_TRUE(screen.PerformActions(c.actions, play));
        EXPECT_TRUE(sim.desktop.InjectedInput().empty()) << c.name;
    }
}

TEST(MouseInput, AbsoluteCoordinatesAreNormalisedOverTheVirtualDesktop) {
    sim::SimPlatform sim(Size{1920, 1080});
    struct Case {
        Point screen;
        int32_t nx, ny;
    };
    for (const Case& c : {Case{{960, 540}, 32768, 32768}, Case{{1919, 1079}, 65502, 65476}, Case{{0, 0}, 0, 0}}) {
        MoveCursorAbsolute(sim.desktop, c.screen.x, c.screen.y);
        const InputEvent& e = sim.desktop.InjectedInput().back();
        EXPECT_EQ(e.nx, c.nx);
        EXPECT_EQ(e.ny, c.ny);
        EXPECT_TRUE(e.virtualDesktop);
    }
    // A monitor left of and above the primary one.
    sim.desktop.SetVirtualScreen(Rect{-1280, -200, 1920, 1080});
    for (Point p : {Point{-1280, -200}, Point{-640, 100}, Point{1919, 1079}, Point{500, -10}}) {
        MoveCursorAbsolute(sim.desktop, p.x, p.y);
        const Point landed = sim.desktop.CursorPosition();
        EXPECT_EQ(landed, p);
    }
}

// The system puts a normalised coordinate n at origin + floor(n * extent / 65536): every
// pixel of every width, the first and the last among them, is where that puts its move.
TEST(MouseInput, AbsoluteMovesLandOnThePixelAcrossWidths) {
    for (const int32_t extent : {2, 3, 640, 1024, 1280, 1366, 1920, 2560, 3440, 3840, 5120, 7680, 65536}) {
        for (const int32_t origin : {0, -1280}) {
            int mismatches = 0;
            for (int32_t pixel = origin; pixel < origin + extent; ++pixel) {
                const int32_t n = AbsoluteFromPixel(pixel, origin, extent);
                const int32_t landed = origin + static_cast<int32_t>(int64_t{n} * extent / 65536);
                if ((n < 0 || n > 65535 || landed != pixel) && ++mismatches <= 3) {
                    ADD_FAILURE() << "width " << extent << ", origin " << origin << ": pixel " << pixel << " sent as " << n
                                  << " lands on " << landed;
                }
            }
            EXPECT_EQ(mismatches, 0) << "width " << extent << ", origin " << origin;
        }
    }
}

TEST(MouseInput, PointInWindowIncludesBothEnds) {
    sim::SimPlatform sim;
    const WindowHandle w = sim.desktop.CreateTopLevel({"W", "C", Rect{10, 10, 810, 610}});
    EXPECT_TRUE(PointInWindow(sim.desktop, w, 800, 600));
    EXPECT_TRUE(PointInWindow(sim.desktop, w, 0, 0));
    EXPECT_FALSE(PointInWindow(sim.desktop, w, 801, 0));
    EXPECT_FALSE(PointInWindow(sim.desktop, w, -1, 0));
    EXPECT_FALSE(PointInWindow(sim.desktop, w, 0, 601));
    EXPECT_FALSE(PointInWindow(sim.desktop, WindowHandle{0x7777}, 0, 0));
}

// A press never lands on a window over the game (ours, always on top, or another's): the
// cursor goes back, the rest of the list is dropped for this time, a decided move stays
// decided, and the refusal is told with the point and the top-level window there.
TEST_F(PerformActionsTest, APressThatWouldLandOnAnotherWindowIsNotMade) {
    const struct {
        const char* name;
        Rect cover;  // screen coordinates
        ActionList actions;
        size_t presses;
        Rect refusedAt;  // screen rectangle of the refused press; empty for none
    } cases[] = {
        {"over the first region", {300, 330, 460, 350}, {3, 5}, 0, {307, 335, 448, 347}},
        {"over the second region", {400, 700, 520, 740}, {3, 5}, 1, {405, 705, 515, 735}},
        {"over a move's target", {590, 490, 610, 510}, {kPlayDecidedMove}, 1, {597, 497, 603, 500}},
        {"beside the game", {1000, 300, 1200, 500}, {3, 5}, 2, {}},
    };
    for (const auto& c : cases) {
        sim.desktop.ClearInjectedInput();
        handOver.decidedSource.Store(Point{250, 200});
        handOver.decidedMove.Store(Point{500, 450});
        sim::SimWindowSpec spec{"Vardel", "#32770", c.cover};
        spec.topMost = true;
        const WindowHandle cover = sim.desktop.CreateTopLevel(spec);
        std::vector<std::pair<Point, WindowHandle>> refused;
        screen.onPressRefused = [&](Point at, WindowHandle window) { refused.emplace_back(at, window); };

        EXPECT_TRUE(screen.PerformActions(c.actions, play));
        EXPECT_EQ(Clicks().size(), c.presses) << c.name;
        EXPECT_EQ(sim.desktop.CursorPosition(), kUserCursor) << c.name;
        if (c.refusedAt == Rect{}) {
            EXPECT_TRUE(refused.empty()) << c.name;
        } else {
            ASSERT_EQ(refused.size(), 1u) << c.name;
            EXPECT_TRUE(Inside(refused[0].first, c.refusedAt)) << c.name;
            EXPECT_EQ(refused[0].second, cover) << c.name;
        }
        if (c.actions == ActionList{kPlayDecidedMove}) {
            EXPECT_EQ(handOver.decidedMove.Load(), (Point{500, 450})) << c.name;
        }
        sim.desktop.Close(cover);
    }
}

TEST_F(PerformActionsTest, TheHandMovingTheCursorBeforeAPressWins) {
    // The user takes the mouse during the pause between the move to the first region and
    // its press, to another point of the game: no press is made, there or anywhere, the
    // list ends, and the cursor stays where the hand put it.
    const Point handPoint{700, 600};
    sim.clock.After(20, [&] { sim.desktop.MoveUserCursor(handPoint); });
    EXPECT_TRUE(screen.PerformActions({3, 5}, play));
    EXPECT_TRUE(Clicks().empty());
    EXPECT_EQ(sim.desktop.CursorPosition(), handPoint);
}

TEST_F(PerformActionsTest, TheHandMovingTheCursorAfterAPressKeepsIt) {
    // The user takes the mouse after the first press (50 ms pause, at most 15 ms press),
    // while Vardel waits to put the cursor back (50 ms): the cursor stays where the hand
    // put it, not where it was before the click.
    const Point handPoint{700, 600};
    sim.clock.After(85, [&] { sim.desktop.MoveUserCursor(handPoint); });
    EXPECT_TRUE(screen.PerformActions({3}, play));
    EXPECT_EQ(Clicks().size(), 1u);
    EXPECT_EQ(sim.desktop.CursorPosition(), handPoint);
}

TEST_F(PerformActionsTest, TheHandPressingTheButtonBeforeAPressWins) {
    // The user presses the button during the pause between the move and the press (the
    // press lands where our move put the cursor): no press of ours follows, whose release
    // would end the user's hold, and the list ends.
    sim.clock.After(20, [&] { sim.desktop.PressPhysicalButton(MouseButton::Left, true); });
    EXPECT_TRUE(screen.PerformActions({3, 5}, play));
    EXPECT_TRUE(Clicks().empty());
    EXPECT_TRUE(IsPrimaryButtonDown(sim.ports.input));
}

// The system applies an injected move on its own input thread, after the sender went on:
// a press waits for the cursor to arrive (its pause counted from then), and is not made
// when it has not arrived in time; the list ends there and the cursor is put back where
// the user had it, also once the late move would have landed.
TEST_F(PerformActionsTest, APressWaitsForTheCursorToArriveAndIsNotMadeWhenItDoesNot) {
    const struct {
        uint32_t lagMs;
        size_t presses;
    } cases[] = {{1, 2}, {30, 2}, {kCursorArrivalMs, 2}, {kCursorArrivalMs + 1, 0}, {1000, 0}};
    for (const auto& c : cases) {
        sim.desktop.ClearInjectedInput();
        sim.desktop.MoveUserCursor(kUserCursor);
        sim.desktop.SetCursorLag(c.lagMs);
        std::vector<std::pair<Point, Point>> notArrived;
        screen.onCursorNotArrived = [&](Point at, Point cursor) { notArrived.emplace_back(at, cursor); };

        EXPECT_TRUE(screen.PerformActions({3, 5}, play));
        const auto clicks = Clicks();
        ASSERT_EQ(clicks.size(), c.presses) << c.lagMs;
        EXPECT_EQ(screen.ActionsCutShort(), c.presses == 0) << c.lagMs;
        if (c.presses > 0) {
            EXPECT_TRUE(Inside(clicks[0].at, screen.regions[3])) << c.lagMs;
            EXPECT_EQ(clicks[0].downTick, clicks[0].moveTick + c.lagMs + 50) << c.lagMs;
            EXPECT_EQ(sim.desktop.CursorPosition(), kUserCursor) << c.lagMs;
            EXPECT_TRUE(notArrived.empty()) << c.lagMs;
        } else {
            ASSERT_EQ(notArrived.size(), 1u) << c.lagMs;
            EXPECT_TRUE(Inside(Point{notArrived[0].first.x - kWindowTopLeft.x, notArrived[0].first.y - kWindowTopLeft.y},
                               screen.regions[3]));
            EXPECT_EQ(notArrived[0].second, kUserCursor) << c.lagMs;
            sim.clock.Sleep(c.lagMs);
            EXPECT_EQ(sim.desktop.CursorPosition(), kUserCursor) << c.lagMs;
        }
    }
}

// The page changes in the pause between two presses of a list: the second is not made,
// the cursor stays with the user, and the change is told.
TEST_F(PerformActionsTest, APageChangedDuringThePauseGetsNoMorePresses) {
    const struct {
        const char* name;
        std::function<void()> change;
        GameScreen::PageChange told;
    } cases[] = {
        {"minimised", [&] { sim.desktop.SetMinimised(game, true); }, GameScreen::PageChange::Minimised},
        {"resized", [&] { sim.desktop.SetRect(game, Rect{100, 50, 1100, 750}); }, GameScreen::PageChange::Window},
        {"scale", [&] { sim.desktop.SetMonitorDpi(120); }, GameScreen::PageChange::Scale},
        {"scrolled", [&] {
             CxImage page = test::SolidImage(900, 700, MakeColour(40, 120, 60));
             test::Blit(page, test::PatternedTemplate(11, 11, 1), 195, 255);
             sim.desktop.SetPicture(game, page);
         }, GameScreen::PageChange::Anchor},
        {"hung", [&] { sim.desktop.SetHung(game, true); }, GameScreen::PageChange::NotAnswering},
    };
    for (uint8_t i = 0; const auto& c : cases) {
        SetUp();
        sim.desktop.SetMonitorDpi(kDefaultDpi);
        // Each list planned on a frame of its own: the same frame under every list would
        // be a page that does not answer.
        locationState.windowCapture = test::SolidImage(2, 2, MakeColour(++i, 0, 0));
        sim.desktop.ClearInjectedInput();
        std::vector<GameScreen::PageChange> told;
        screen.onPageChanged = [&](GameScreen::PageChange change) { told.push_back(change); };
        bool armed = true;
        sim.desktop.SetInputListener([&](const InputEvent& e) {
            if (e.kind == InputEvent::Kind::ButtonUp && std::exchange(armed, false)) sim.clock.After(1, c.change);
        });
        EXPECT_TRUE(screen.PerformActions({3, 5}, play));
        EXPECT_EQ(Clicks().size(), 1u) << c.name;
        EXPECT_EQ(sim.desktop.CursorPosition(), kUserCursor) << c.name;
        EXPECT_EQ(told, std::vector<GameScreen::PageChange>{c.told}) << c.name;
        sim.desktop.SetInputListener(nullptr);
        sim.desktop.Close(game);
    }
}

TEST(MouseInput, NarrowRectanglesClickAtTheirLeftAndTop) {
    sim::SimPlatform sim;
    const WindowHandle w = sim.desktop.CreateTopLevel({"W", "C", Rect{0, 0, 800, 600}});
    for (const Rect& r : {Rect{100, 200, 101, 201}, Rect{100, 200, 100, 200}, Rect{100, 200, 90, 190}}) {
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(ClickInRect(sim.ports, w, r, kPrimaryButton, false, 0, 0));
            EXPECT_EQ(sim.desktop.CursorPosition(), (Point{100, 200}));
        }
    }
    sim.desktop.ClearInjectedInput();
    sim.desktop.Close(w);
    EXPECT_FALSE(ClickInRect(sim.ports, w, Rect{0, 0, 10, 10}, kPrimaryButton, true, 0, 0));
    EXPECT_TRUE(sim.desktop.InjectedInput().empty());
}

TEST(MouseInput, DoubleClickPressesTwiceTenMillisecondsApart) {
    sim::SimPlatform sim;
    const WindowHandle w = sim.desktop.CreateTopLevel({"W", "C", Rect{0, 0, 800, 600}});
    ASSERT_TRUE(ClickInRect(sim.ports, w, Rect{10, 10, 20, 20}, 2, false, true, 0, 0));
    const auto& record = sim.desktop.InjectedInput();
    ASSERT_EQ(record.size(), 5u);
    EXPECT_EQ(record[1].button, MouseButton::Middle);
    EXPECT_EQ(record[3].tick - record[2].tick, 10u);
    EXPECT_EQ(record[3].kind, InputEvent::Kind::ButtonDown);
}

}  // namespace
}  // namespace vardel
