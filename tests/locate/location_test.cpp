/*
 * Runs the search for the game's window and for the anchor picture inside it against a simulated
 * desktop, clock and template set. A pass of LocateGameArea picks a window, captures it and looks
 * for an anchor: zones 1 to 6 are walked one per pass until a match, and zone 7 confirms a match
 * already held. The results lie partly in GameScreen and partly in locationState, which outlives
 * both, so tests that build several scenes call ResetProcessState between them. Other tests cover
 * the zoom keys, the fitting of the window's size and the filter that decides which windows may be
 * chosen.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "app/process_state.h"
#include "locate/game_area.h"
#include "locate/game_screen.h"
#include "locate/location_state.h"
#include "locate/window_search.h"
#include "platform/sim/sim_platform.h"
#include "support/test_images.h"
#include "vision/capture.h"
#include "vision/matching.h"

namespace vardel {
namespace {

using sim::InputEvent;
using test::Blit;
using test::PatternedTemplate;
using test::SetPixel;
using test::SolidImage;

// A flat fill, so that a patterned template stands out only where a test draws it.
constexpr ColourRef kPageColour = MakeColour(40, 120, 60);
// Template ids. A match of the lawn anchor shows as anchorKind 1, one of the frame strip, with its
// extra colour checks, as anchorKind 2.
constexpr int kLawnAnchor = 305;
constexpr int kHomeIcon = 988;
constexpr int kFrameStrip = 998;

// Gives each test its own desktop and GameScreen. The state in locationState is not a member here,
// so a test that starts over in the middle has to reset it itself.
class LocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The odd sizes give every template a true centre pixel. The anchor is reported as that
        // centre: 5 pixels in from each side here, (3, 11) for the frame strip.
        sim.templates.Add(kLawnAnchor, PatternedTemplate(11, 11, 1));
        sim.templates.Add(kHomeIcon, PatternedTemplate(23, 23, 2));
        sim.templates.Add(kFrameStrip, PatternedTemplate(7, 23, 3));
    }

    // A browser window at (left, top) of w x h whose picture shows `place` things.
    WindowHandle Browser(const std::string& className, Rect rect) {
        const WindowHandle w = sim.desktop.CreateTopLevel({"Game - Browser", className, rect});
        // The picture is in window coordinates: its (0, 0) is the window's top-left corner,
        // wherever the window stands on the screen.
        sim.desktop.SetPicture(w, SolidImage(rect.Width(), rect.Height(), kPageColour));
        return w;
    }
    // Draws the lawn anchor with its top-left at window point (x, y); centre (x+5, y+5).
    void DrawLawnAnchor(WindowHandle w, int32_t x, int32_t y) {
        // Starts again from an empty page, so a second call moves the anchor and leaves no copy at
        // the old place.
        CxImage picture = SolidImage(sim.desktop.OuterRect(w)->Width(), sim.desktop.OuterRect(w)->Height(), kPageColour);
        Blit(picture, PatternedTemplate(11, 11, 1), x, y);
        sim.desktop.SetPicture(w, picture);
    }

    // Must stay above `screen`: members are built in the order they are declared, and screen takes
    // sim.ports while it is built.
    sim::SimPlatform sim;
    GameScreen screen{sim.ports};
};

// With no anchor drawn, the pass after zone 6 goes to zone 1 and not to 7, because zone 7 only
// serves an anchor that was found before.
TEST_F(LocationTest, UnlocatedPassesWalkTheSixZonesThenWrap) {
    Browser("Chrome_WidgetWin_1", Rect{0, 0, 800, 600});
    std::vector<int32_t> zones;
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(screen.LocateGameArea());
        zones.push_back(locationState.searchZone);
    }
    EXPECT_EQ(zones, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 1, 2}));
    EXPECT_EQ(locationState.anchorKind, 0);
}

TEST_F(LocationTest, FoundThenConfirmedInZoneSevenAndLostBackToZoneOne) {
    const WindowHandle browser = Browser("Chrome_WidgetWin_1", Rect{50, 40, 850, 640});
    DrawLawnAnchor(browser, 500, 400);  // centre (505, 405): zone 4
    // Zones 1, 2 and 3 miss and the fourth pass finds the anchor. The bound keeps a failing search
    // from looping forever.
    for (int pass = 0; pass < 4 && !locationState.areaLocated; ++pass) screen.LocateGameArea();
    ASSERT_TRUE(locationState.areaLocated);
    EXPECT_EQ(locationState.searchZone, 4);
    EXPECT_EQ(locationState.anchorKind, 1);
    // Relative to the window: 500 + 5 and 400 + 5, without the window's own offset of (50, 40).
    EXPECT_EQ((Point{screen.anchorX, screen.anchorY}), (Point{505, 405}));
    EXPECT_TRUE(screen.IsAreaLocated());

    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(locationState.searchZone, 7);
    EXPECT_EQ(locationState.lockedGameWindow, browser);  // locked on the second pass

    DrawLawnAnchor(browser, 100, 100);  // the game moved inside the page: lost in zone 7
    // The losing pass does not search on. It clears the anchor and leaves the zone at 7, and only
    // the next pass starts again at zone 1.
    EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_EQ(locationState.searchZone, 7);
    EXPECT_EQ((Point{screen.anchorX, screen.anchorY}), (Point{0, 0}));
    EXPECT_TRUE(screen.LocateGameArea());  // zone 1 again holds it
    EXPECT_EQ(locationState.searchZone, 1);
}

TEST_F(LocationTest, AMoveKeepsTheAnchorAResizeDropsIt) {
    const WindowHandle browser = Browser("Chrome_WidgetWin_1", Rect{0, 0, 800, 600});
    DrawLawnAnchor(browser, 100, 100);
    ASSERT_TRUE(screen.LocateGameArea());
    // The size stays 800 x 600, and the anchor is held relative to the window, so it is still
    // (105, 105) after the move and zone 7 can confirm it.
    sim.desktop.Move(browser, Point{300, 200});
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(locationState.searchZone, 7);
    EXPECT_EQ((Point{screen.anchorX, screen.anchorY}), (Point{105, 105}));

    sim.desktop.SetRect(browser, Rect{300, 200, 1101, 800});  // one pixel wider
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(locationState.searchZone, 1);  // searched afresh, not confirmed in zone 7
}

// Two passes, the second one after `between`; how often the screen was read.
struct TickReadCase {
    const char* name;
    bool inOneTick;
    // What happens between the two passes. WindowMoved changes the desktop without telling the
    // screen object, while ScreenChanged tells it without changing the desktop.
    enum class Between { Nothing, WindowMoved, ScreenChanged, NextTick } between;
    // Expected captures over both passes: 2 when each pass reads the screen, 1 when the second one
    // searches the capture of the first.
    int reads;
};

// Adds WithParamInterface instead of TestWithParam, since the latter brings its own
// ::testing::Test base beside the one LocationTest already has.
class TickReadTest : public LocationTest, public ::testing::WithParamInterface<TickReadCase> {};

TEST_P(TickReadTest, ASecondPassOfOneTickSearchesTheTicksCaptureUntilTheScreenMayHaveChanged) {
    const TickReadCase& c = GetParam();
    const WindowHandle browser = Browser("Chrome_WidgetWin_1", Rect{0, 0, 800, 600});
    DrawLawnAnchor(browser, 100, 100);
    int reads = 0;
    // Counts real reads of the screen, which a reused capture does not cause. It is set before the
    // first pass so that both passes are counted.
    sim.desktop.SetCaptureListener([&reads](const Rect&) { ++reads; });
    // Optional, so that the case outside a tick runs without a TickFrame and the NextTick case can
    // end one and begin another.
    std::optional<GameScreen::TickFrame> tick;
    if (c.inOneTick) tick.emplace(screen);
    ASSERT_TRUE(screen.LocateGameArea());
    const CxImage first = locationState.windowCapture;
    switch (c.between) {
        case TickReadCase::Between::Nothing: break;
        case TickReadCase::Between::WindowMoved: sim.desktop.Move(browser, Point{10, 0}); break;
        case TickReadCase::Between::ScreenChanged: screen.ScreenChanged(); break;
        case TickReadCase::Between::NextTick:
            // Ends the first tick before the next begins, so the two frames never overlap.
            tick.reset();
            tick.emplace(screen);
            break;
    }
    EXPECT_TRUE(screen.LocateGameArea());
    // The same in all the cases: reusing a capture saves a read but must not change what the pass
    // finds.
    EXPECT_EQ(locationState.searchZone, 7);
    EXPECT_EQ((Point{screen.anchorX, screen.anchorY}), (Point{105, 105}));
    EXPECT_EQ(reads, c.reads);
    // A kept capture is the same pixels in the same storage.
    if (reads == 1) {
        EXPECT_EQ(std::memcmp(first.Block(), locationState.windowCapture.Block(), first.BlockSize()), 0);
    }
}

// The last argument makes the name field part of the test's name, so names have to be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Passes, TickReadTest,
    ::testing::Values(TickReadCase{"OutsideATick", false, TickReadCase::Between::Nothing, 2},
                      TickReadCase{"SameTick", true, TickReadCase::Between::Nothing, 1},
                      TickReadCase{"WindowMovedInTheTick", true, TickReadCase::Between::WindowMoved, 2},
                      TickReadCase{"ScreenChangedInTheTick", true, TickReadCase::Between::ScreenChanged, 2},
                      TickReadCase{"NextTick", true, TickReadCase::Between::NextTick, 2}),
    [](const ::testing::TestParamInfo<TickReadCase>& passes) { return std::string(passes.param.name); });

TEST_F(LocationTest, ARepeatedCaptureOfOneSizeKeepsItsStorageAndANewSizeReplacesIt) {
    const WindowHandle browser = Browser("Chrome_WidgetWin_1", Rect{0, 0, 800, 600});
    DrawLawnAnchor(browser, 100, 100);
    CaptureGameWindow(sim.ports, browser, locationState.windowCapture);
    // Kept to be compared with the block after the second capture. The same address means that the
    // bitmap was filled again, not allocated anew.
    const uint8_t* storage = locationState.windowCapture.Block();
    DrawLawnAnchor(browser, 200, 100);
    CaptureGameWindow(sim.ports, browser, locationState.windowCapture);
    EXPECT_EQ(locationState.windowCapture.Block(), storage);
    // The pixels of the second picture: rows are stored bottom-up.
    const auto shown = [](Point p) { return ToColourRef(locationState.windowCapture.PixelColour(p.x, int32_t(locationState.windowCapture.Height()) - 1 - p.y)); };
    // Drawn at (200, 100), so the template's centre is at (205, 105). PixelColour(5, 5) needs no
    // flip of its row, because the middle of 11 rows is row 5 from either end.
    EXPECT_EQ(shown(Point{205, 105}), ToColourRef(PatternedTemplate(11, 11, 1).PixelColour(5, 5)));
    // The centre of the first drawing is page again, so the kept storage really holds the second
    // picture.
    EXPECT_EQ(shown(Point{105, 105}), kPageColour);

    const Rect smaller{0, 0, 700, 500};
    sim.desktop.SetRect(browser, smaller);
    CaptureGameWindow(sim.ports, browser, locationState.windowCapture);
    // The bitmap is measured by the inclusive size of the rectangle, not by the Width() and
    // Height() the test pictures are painted with.
    EXPECT_EQ(BitmapSize(locationState.windowCapture), (Size{smaller.InclusiveWidth(), smaller.InclusiveHeight()}));
}

TEST_F(LocationTest, TheLockIsRefusedWhenAnotherWindowCoversTheAnchorPoint) {
    const WindowHandle browser = Browser("Chrome_WidgetWin_1", Rect{0, 0, 800, 600});
    DrawLawnAnchor(browser, 100, 100);
    // This pass only finds the anchor. The lock would come with the second pass, and by then the
    // other window covers the point.
    ASSERT_TRUE(screen.LocateGameArea());
    // A small window (no candidate itself) over the anchor's spot on the screen.
    sim.desktop.CreateTopLevel({"Note", "Notepad", Rect{90, 90, 200, 200}});
    // The note covers 90 to 200 both ways and so hides the anchor at (105, 105). The refusal also
    // lets go of the chosen window, hence IsWindowKnown is false until the next pass chooses
    // again.
    EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_EQ(locationState.lockedGameWindow, WindowHandle{});
    EXPECT_FALSE(screen.IsWindowKnown());
    EXPECT_FALSE(screen.LocateGameArea());  // chosen again, but the anchor is hidden
    EXPECT_TRUE(screen.IsWindowKnown());
}

TEST_F(LocationTest, ALargeWindowAboveTheBrowserIsTriedFirst) {
    const WindowHandle browser = Browser("Chrome_WidgetWin_1", Rect{0, 0, 800, 600});
    DrawLawnAnchor(browser, 100, 100);
    // Created last, so it lies on top. At 700 x 500 it is large enough to be a candidate, and the
    // search takes the topmost one.
    const WindowHandle editor = sim.desktop.CreateTopLevel({"Editor", "Notepad", Rect{0, 0, 700, 500}});
    // Six passes walk all six zones of the editor. Finding nothing there does not make the search
    // turn to the window below.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_EQ(screen.gameWindow, editor);
    sim.desktop.BringToTop(browser);
    bool located = false;
    // Six passes are enough for one whole walk of the zones in the browser, now that it is on top.
    for (int i = 0; i < 6 && !located; ++i) located = screen.LocateGameArea();
    EXPECT_TRUE(located);
    EXPECT_EQ(screen.gameWindow, browser);
}

TEST_F(LocationTest, NothingHappensWhileTheUserHoldsTheButton) {
    const WindowHandle browser = Browser("Chrome_WidgetWin_1", Rect{0, 0, 800, 600});
    DrawLawnAnchor(browser, 100, 100);
    ASSERT_TRUE(screen.LocateGameArea());
    const int32_t zone = locationState.searchZone;
    // A 3 x 3 marker in place of the capture: a pass that read the screen would replace it with an
    // image of the window's size.
    locationState.windowCapture = SolidImage(3, 3, MakeColour(1, 2, 3));
    sim.desktop.PressPhysicalButton(MouseButton::Left, true);
    // The pass returns the earlier result without searching. anchorKind is cleared all the same,
    // while the zone stays as it was.
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(locationState.anchorKind, 0);
    EXPECT_EQ(locationState.searchZone, zone);
    EXPECT_EQ(locationState.windowCapture.Width(), 3u);  // no capture was taken
}

// Zoom keys go only to a browser's program, never to another program built on a
// browser's engine with its class, and only once the player asked for play there (or the
// game was located there): at once for a window in front, after it stayed three seconds
// otherwise.
TEST_F(LocationTest, ZoomKeysGoOnlyToABrowsersProgramThePlayerAskedForPlayIn) {
    struct Case {
        std::string className;
        std::string program;
        std::string childTitle;
        bool keys;
    };
    const Case cases[] = {
        {"Chrome_WidgetWin_1", "chrome.exe", "", true},       {"Chrome_WidgetWin_1", "msedge.exe", "", true},
        {"Chrome_WidgetWin_1", "code.exe", "", false},        {"Chrome_WidgetWin_1", "", "", false},
        {"MozillaWindowClass", "firefox.exe", "", true},      {"MozillaWindowClass", "thunderbird.exe", "", false},
        {"IEFrame", "iexplore.exe", "", true},                {"ApplicationFrameWindow", "", "microsoft edge - page", true},
        {"ApplicationFrameWindow", "", "", false},            {"Notepad++", "notepad++.exe", "", false},
        // X11 WM_CLASS names: whole names in any case, nothing that merely holds one.
        {"Chromium", "chromium", "", true},                   {"Google-chrome", "google-chrome", "", true},
        {"firefox-esr", "firefox-esr", "", true},             {"Navigator", "navigator", "", true},
        {"chromium-editor", "chromium-editor", "", false},    {"XTerm", "xterm", "", false},
    };
    for (const Case& c : cases) {
        // Zoom progress lives in locationState, so without the reset one case would start with the
        // rounds and the request of the case before.
        ResetProcessState();
        sim::SimPlatform local;
        GameScreen game(local.ports);
        sim::SimWindowSpec spec{"Game", c.className, Rect{0, 0, 800, 600}};
        spec.program = c.program;
        const WindowHandle w = local.desktop.CreateTopLevel(spec);
        // An ApplicationFrameWindow is told apart by its child's title here: with "microsoft edge"
        // in it the keys are sent, without such a child they are not, and neither case names a
        // program.
        if (!c.childTitle.empty()) local.desktop.CreateChild(w, {c.childTitle, "Edge", Rect{0, 80, 800, 600}});
        local.desktop.SetForegroundWindow(w);
        game.LocateGameArea();
        // Well over the three seconds a window may have to stay, so the silence checked next comes
        // from the missing request and not from waiting. The clock is simulated and costs no real
        // time.
        local.clock.Sleep(10'000);
        game.LocateGameArea();
        EXPECT_TRUE(local.desktop.InjectedInput().empty()) << c.className << ": nobody asked for play";
        game.AskForGame();
        game.LocateGameArea();
        game.LocateGameArea();
        const auto& keys = local.desktop.InjectedInput();
        // Two passes follow the request, yet there is only one chord of four records: the second
        // pass must not send the keys again straight away.
        ASSERT_EQ(keys.size(), c.keys ? 4u : 0u) << c.className << " " << c.program;
        if (!c.keys) continue;
        // Ctrl goes down first and comes up last, so the 0 is pressed and released while Ctrl is
        // held and no modifier stays down afterwards.
        const std::pair<InputEvent::Kind, uint16_t> expected[] = {{InputEvent::Kind::KeyDown, vk::kControl},
                                                                   {InputEvent::Kind::KeyDown, vk::kNumpad0},
                                                                   {InputEvent::Kind::KeyUp, vk::kNumpad0},
                                                                   {InputEvent::Kind::KeyUp, vk::kControl}};
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(std::make_pair(keys[i].kind, keys[i].key), expected[i]) << c.className << " " << i;
    }
}

// On a scaled display the browser draws its page larger; after the reset the zoom goes
// down to the step that makes a page pixel a screen pixel again, where the browser has one.
TEST_F(LocationTest, OnAScaledDisplayTheZoomGoesToTheStepThatUndoesTheScale) {
    struct Case {
        std::string className;
        std::string program;
        int dpi;
        std::optional<int> minusPresses;  // nothing: no step undoes it
    };
    // 96 dpi is a scale of 100 %. At 120 dpi (125 %) the zoom must be 80 %, two steps down; at 144
    // dpi (150 %) Chromium's 67 % is the fourth step, and Firefox has no step that fits. 168 dpi
    // (175 %) would need about 57 %, which Chromium does not offer either.
    const Case cases[] = {
        {"Chrome_WidgetWin_1", "chrome.exe", 96, 0},   {"Chrome_WidgetWin_1", "chrome.exe", 120, 2},
        {"Chrome_WidgetWin_1", "chrome.exe", 144, 4},  {"Chromium", "chromium", 192, 5},
        {"Chrome_WidgetWin_1", "chrome.exe", 168, std::nullopt}, {"MozillaWindowClass", "firefox.exe", 120, 2},
        {"firefox-esr", "firefox-esr", 192, 4},        {"MozillaWindowClass", "firefox.exe", 144, std::nullopt},
        {"IEFrame", "iexplore.exe", 96, 0},            {"IEFrame", "iexplore.exe", 120, std::nullopt},
    };
    for (const Case& c : cases) {
        ResetProcessState();
        sim::SimPlatform local;
        local.desktop.SetMonitorDpi(c.dpi);
        GameScreen game(local.ports);
        sim::SimWindowSpec spec{"Game", c.className, Rect{0, 0, 800, 600}};
        spec.program = c.program;
        const WindowHandle w = local.desktop.CreateTopLevel(spec);
        local.desktop.SetForegroundWindow(w);
        game.AskForGame();
        game.LocateGameArea();
        std::vector<uint16_t> pressed;  // the keys pressed with Ctrl held
        bool control = false;
        // Follows Ctrl through the records and keeps only the keys that go down while it is held,
        // so releases and the grouping into chords do not matter here.
        for (const InputEvent& e : local.desktop.InjectedInput()) {
            if (e.key == vk::kControl) control = e.kind == InputEvent::Kind::KeyDown;
            else if (e.kind == InputEvent::Kind::KeyDown && control) pressed.push_back(e.key);
        }
        std::vector<uint16_t> expected;
        // Where no step undoes the scale the list stays empty: not even the reset to 100 % is
        // sent.
        if (c.minusPresses) {
            expected.push_back(vk::kNumpad0);
            // Keeps the leading Numpad0 and fills up with zoom-outs: two presses give Numpad0,
            // Subtract, Subtract.
            expected.resize(1 + static_cast<size_t>(*c.minusPresses), vk::kSubtract);
        }
        EXPECT_EQ(pressed, expected) << c.className << " at " << c.dpi;
        // Compares two optionals, so "no step" has to be stored as an empty value and not as 0,
        // which means that the reset alone is enough.
        EXPECT_EQ(locationState.zoomTending.presses, c.minusPresses) << c.className << " at " << c.dpi;
        EXPECT_EQ(locationState.zoomTending.dpi, c.dpi);
    }
}

TEST(BrowserZoomTest, TheScalesEachBrowserCanBeReadAt) {
    EXPECT_EQ(ReadableScales(BrowserZoom::Chromium), (std::vector<int>{100, 125, 150, 200, 300, 400}));
    // 150 % is absent because undoing it takes about 67 %, a step Chromium reaches and Firefox
    // does not.
    EXPECT_EQ(ReadableScales(BrowserZoom::Firefox), (std::vector<int>{100, 125, 200}));
    EXPECT_EQ(ReadableScalesText(BrowserZoom::Firefox), "100, 125 or 200 %");
    // The second argument counts zoom-outs from 100 %, so 0 gives 100 and two give 80, the step
    // for a 125 % display.
    EXPECT_EQ(ZoomPercentAfter(BrowserZoom::Chromium, 2), 80);
    EXPECT_EQ(ZoomPercentAfter(BrowserZoom::Chromium, 4), 67);
    EXPECT_EQ(ZoomPercentAfter(BrowserZoom::Firefox, 0), 100);
}

// The keys wait for the browser to come in front and for the user's hand to leave the
// mouse buttons and modifiers; each round is checked by the passes after it, and after
// three rounds without the game the player is asked to set the zoom.
TEST_F(LocationTest, ZoomKeysWaitForTheBrowserInFrontAndAFreeHandAndStopAfterThreeRounds) {
    sim::SimWindowSpec spec{"Game - Browser", "Chrome_WidgetWin_1", Rect{0, 0, 800, 600}};
    spec.program = "chrome.exe";
    const WindowHandle browser = sim.desktop.CreateTopLevel(spec);
    // A 125 % display, so one round is the reset and two zoom-outs, and not the reset alone.
    sim.desktop.SetMonitorDpi(120);
    // Too small to be a candidate. The search still picks the browser, and only the foreground is
    // in the way of the keys.
    const WindowHandle other = sim.desktop.CreateTopLevel({"Notes", "Notepad", Rect{900, 0, 1100, 200}});
    sim.desktop.SetForegroundWindow(other);
    screen.AskForGame();
    screen.LocateGameArea();
    // The request is remembered while the browser is behind, so it need not be made again once the
    // browser comes forward.
    EXPECT_TRUE(locationState.zoomTending.due);
    EXPECT_TRUE(sim.desktop.InjectedInput().empty());

    sim.desktop.SetForegroundWindow(browser);
    // The browser is in front now, so the held Shift is the only thing left that stops the keys.
    sim.desktop.PressPhysicalKey(vk::kShift, true);
    screen.LocateGameArea();
    EXPECT_TRUE(sim.desktop.InjectedInput().empty());
    sim.desktop.PressPhysicalKey(vk::kShift, false);

    int needed = 0;
    screen.onZoomNeeded = [&](const ZoomTending&) { ++needed; };
    // Twenty passes half a second apart make ten simulated seconds, enough for three rounds and
    // for further passes that must add neither keys nor a second notice.
    for (int pass = 0; pass < 20; ++pass) {
        screen.LocateGameArea();
        sim.clock.Sleep(500);
    }
    // Three rounds of Ctrl+0 and two zoom-outs: 3 x 3 chords of 4 records.
    EXPECT_EQ(sim.desktop.InjectedInput().size(), 36u);
    // Called once although passes go on after the last round. The needed flag stays set and due is
    // cleared, which ends the sending.
    EXPECT_EQ(needed, 1);
    EXPECT_TRUE(locationState.zoomTending.needed);
    EXPECT_FALSE(locationState.zoomTending.due);
}

// The page is brought to 848 x 600. When the height is wrong the width gets 5 pixels to spare: 848
// + 5 + 16 = 869. When only the width is wrong it is set exactly: 848 + 16 = 864.
TEST_F(LocationTest, PageAreaFitArithmetic) {
    struct Case {
        Size page;
        Size expectedWindow;
    };
    // A frame of 16 x 100 pixels around the page.
    const Case cases[] = {
        {{848, 600}, {864, 700}},   // left alone
        {{848, 599}, {869, 700}},   // frame + 853 wide, one pixel taller
        {{900, 700}, {869, 700}},   // height fixed first, width + 5
        {{840, 600}, {864, 700}},   // only the width
    };
    for (const Case& c : cases) {
        ResetProcessState();
        sim::SimPlatform local;
        local.templates.Add(kHomeIcon, PatternedTemplate(23, 23, 2));
        GameScreen game(local.ports);
        // Adds the frame to the page size. The child below is inset by 8 left, right and at the
        // bottom and by 92 at the top, which leaves exactly the page: 16 less in width, 100 less
        // in height.
        const Rect outer{10, 20, 10 + c.page.width + 16, 20 + c.page.height + 100};
        sim::SimWindowSpec spec{"Game", "Chrome_WidgetWin_1", outer};
        spec.program = "chrome.exe";
        const WindowHandle w = local.desktop.CreateTopLevel(spec);
        // Unpainted: the game's home icon shows on the frame's picture.
        local.desktop.CreateChild(w, {"", "Chrome_RenderWidgetHostHWND",
                                      Rect{outer.left + 8, outer.top + 92, outer.right - 8, outer.bottom - 8}, false});
        CxImage picture = SolidImage(outer.Width(), outer.Height(), kPageColour);
        // The icon marks the window as showing the game. It is placed from the right edge, so it
        // stays inside the picture for all the page widths tried.
        Blit(picture, PatternedTemplate(23, 23, 2), outer.Width() - 40, 120);
        local.desktop.SetPicture(w, picture);
        game.LocateGameArea();
        const Rect now = *local.desktop.OuterRect(w);
        EXPECT_EQ((Size{now.Width(), now.Height()}), c.expectedWindow) << c.page.width << "x" << c.page.height;
        // Fitting changes the size only; the top-left corner stays where the user put it.
        EXPECT_EQ((Point{now.left, now.top}), (Point{10, 20}));
    }
}

// The home icon seen in one window never fits another: a browser that shows no part of
// the game keeps its size, whatever the window before it showed.
TEST_F(LocationTest, OnlyAWindowShowingTheGameIsFitted) {
    const auto browser = [&](const Rect& outer, bool homeIcon) {
        sim::SimWindowSpec spec{"Game", "Chrome_WidgetWin_1", outer};
        spec.program = "chrome.exe";
        const WindowHandle w = sim.desktop.CreateTopLevel(spec);
        sim.desktop.CreateChild(w, {"", "Chrome_RenderWidgetHostHWND",
                                    Rect{outer.left + 8, outer.top + 92, outer.right - 8, outer.bottom - 8}, false});
        CxImage picture = SolidImage(outer.Width(), outer.Height(), kPageColour);
        if (homeIcon) Blit(picture, PatternedTemplate(23, 23, 2), outer.Width() - 40, 120);
        sim.desktop.SetPicture(w, picture);
        return w;
    };
    // A page of 900 x 700, which fitting would change, so a window that keeps this size was left
    // alone.
    const Rect outer{10, 20, 10 + 900 + 16, 20 + 700 + 100};
    const WindowHandle game = browser(outer, true);
    // The home icon is enough to have the window fitted but is no anchor, so the pass still
    // reports no game area.
    EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_NE(*sim.desktop.OuterRect(game), outer);  // fitted
    // Same place and size as the first window had, but on top and without the icon, so only a
    // remembered icon could get it fitted.
    const WindowHandle other = browser(outer, false);
    // Eight passes cover all six zones and the wrap after them, so a late fit would show as well.
    for (int pass = 0; pass < 8; ++pass) EXPECT_FALSE(screen.LocateGameArea());
    // Makes sure that the passes dealt with the new window; otherwise its unchanged size would
    // prove nothing.
    EXPECT_EQ(screen.gameWindow, other);
    EXPECT_EQ(*sim.desktop.OuterRect(other), outer);
}

TEST_F(LocationTest, PageAreaFitOfEdgeUsesTheHomeIcon) {
    const WindowHandle w = sim.desktop.CreateTopLevel({"Game", "ApplicationFrameWindow", Rect{0, 0, 900, 700}});
    sim.desktop.CreateChild(w, {"Microsoft Edge", "Frame", Rect{0, 0, 900, 40}});
    sim.desktop.CreateChild(w, {"", "Windows.UI.Core.CoreWindow", Rect{0, 40, 900, 700}, false});
    CxImage picture = SolidImage(900, 700, kPageColour);
    Blit(picture, PatternedTemplate(23, 23, 2), 869, 139);  // centre (880, 150)
    sim.desktop.SetPicture(w, picture);
    screen.LocateGameArea();
    // target height 150 + 0 - 40 + 520 = 630; page height 660 differs.
    const Rect now = *sim.desktop.OuterRect(w);
    // The frame takes no width and 40 pixels of height here, so the window ends up 853 x 670.
    EXPECT_EQ(now.Width(), (900 - 900) + 848 + 5);
    EXPECT_EQ(now.Height(), (700 - 660) + 630);
}

TEST_F(LocationTest, FrameAnchorNeedsItsDarkBarAndOrangeRim) {
    const WindowHandle browser = Browser("Chrome_WidgetWin_1", Rect{0, 0, 800, 600});
    const auto scene = [&](int darkPixels) {
        CxImage picture = SolidImage(800, 600, kPageColour);
        Blit(picture, PatternedTemplate(7, 23, 3), 100, 100);  // centre (103, 111)
        // Lays the dark pixels in rows of 100 from (140, 105), so 49 and 50 both fit in one row
        // and differ by a single pixel.
        for (int i = 0; i < darkPixels; ++i) SetPixel(picture, 140 + i % 100, 105 + i / 100, MakeColour(33, 33, 33));
        // Twelve orange pixels in two rows of six, the same in both scenes, so only the dark count
        // decides.
        for (int i = 0; i < 12; ++i) SetPixel(picture, 124 + i % 6, 125 + i / 6, MakeColour(255, 150, 0));
        Blit(picture, PatternedTemplate(11, 11, 1), 300, 200);  // a lawn anchor too
        sim.desktop.SetPicture(browser, picture);
    };
    scene(50);
    // 50 dark pixels are just enough. The frame strip wins although a lawn anchor is in the
    // picture too, so it is tried first.
    ASSERT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(locationState.anchorKind, 2);
    EXPECT_EQ((Point{screen.anchorX, screen.anchorY}), (Point{103, 111}));
    // The anchor's x of 103 lies left of a third of the 800 pixel width, about 266.
    EXPECT_TRUE(locationState.frameAnchorInLeftThird);

    // Without the reset the second scene would start from the located frame anchor and not from a
    // fresh search.
    ResetProcessState();
    scene(49);
    ASSERT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(locationState.anchorKind, 1);  // fell through to the lawn family
}

// A match whose centre lies on the window's top row or left column is found, yet the
// area does not count as located: (0, y) and (x, 0) read as "no anchor".
TEST_F(LocationTest, AnAnchorOnTheTopRowOrLeftColumnIsNotLocated) {
    struct Case {
        Size anchorSize;
        Point drawnAt;
        Point centre;
    };
    // A template one pixel high or wide has its centre on its only row or column. The 11 x 11 one
    // drawn at the edge would have its centre at 5 and never reach 0.
    const Case cases[] = {
        {{11, 1}, {100, 0}, {105, 0}},
        {{1, 11}, {0, 100}, {0, 105}},
    };
    for (const Case& c : cases) {
        ResetProcessState();
        const CxImage anchorPicture = PatternedTemplate(c.anchorSize.width, c.anchorSize.height, 1);
        // Takes the place of the anchor picture from SetUp under the same id, so the search looks
        // for the thin shape.
        sim.templates.Add(kLawnAnchor, anchorPicture);
        const WindowHandle browser = Browser("Chrome_WidgetWin_1", Rect{0, 0, 800, 600});
        CxImage picture = SolidImage(800, 600, kPageColour);
        Blit(picture, anchorPicture, c.drawnAt.x, c.drawnAt.y);
        sim.desktop.SetPicture(browser, picture);
        // The pass reports the match and areaLocated is set, yet IsAreaLocated below says no.
        // Callers that need a usable anchor must ask the latter.
        EXPECT_TRUE(screen.LocateGameArea());
        EXPECT_TRUE(locationState.areaLocated);
        EXPECT_EQ(locationState.anchorKind, 1);
        EXPECT_EQ((Point{screen.anchorX, screen.anchorY}), c.centre);
        EXPECT_FALSE(screen.IsAreaLocated()) << c.centre.x << "," << c.centre.y;
        // Leaves the next case's browser as the only window on the shared desktop.
        sim.desktop.Close(browser);
    }
}

TEST_F(LocationTest, LayoutFromTheAnchor) {
    screen.anchorX = 200;
    screen.anchorY = 300;
    screen.ComputeLayout();
    // The regions are fixed offsets from the anchor, here +88, +25, +205 and +42 from (200, 300).
    EXPECT_EQ(screen.regions[0], (Rect{288, 325, 405, 342}));
    EXPECT_EQ(screen.regions[8], (Rect{147, 240, 427, 366}));
    // 300 - 350 gives -50: the layout is plain arithmetic and is not cut off at the window's edge.
    EXPECT_EQ(screen.regions[16], (Rect{332, -50, 352, -30}));
    for (size_t unused : {11u, 12u, 17u}) EXPECT_EQ(screen.regions[unused], kDefaultRegion);
    EXPECT_EQ(locationState.scatterTargets[1], (Point{359, 175}));
    EXPECT_EQ(locationState.scatterSource, (Point{343, -41}));
    EXPECT_EQ(locationState.dropPoint, (Point{458, 528}));
    // With a window set, the missing anchor x alone has to make IsAreaLocated say no.
    screen.gameWindow = WindowHandle{1};
    screen.anchorX = 0;
    EXPECT_FALSE(screen.IsAreaLocated());
}

TEST(WindowSearch, CandidateFilter) {
    sim::SimPlatform sim;
    using enum WindowVerdict;
    struct Case {
        sim::SimWindowSpec spec;
        WindowVerdict verdict;
    };
    // Both limits are exclusive: 451 x 401 passes, while 450 wide or 400 high is too small. The
    // first flag after the rectangle is visibility, the second the minimised state. Excluded
    // classes match as part of a name and with case, so MyButtonWindow is out and mybuttonwindow
    // is in.
    const Case cases[] = {
        {{"Game", "Chrome_WidgetWin_1", Rect{0, 0, 451, 401}}, Candidate},
        {{"Game", "Chrome_WidgetWin_1", Rect{0, 0, 450, 401}}, TooSmall},
        {{"Game", "Chrome_WidgetWin_1", Rect{0, 0, 451, 400}}, TooSmall},
        {{"Game", "Chrome_WidgetWin_1", Rect{0, 0, 800, 600}, false}, Hidden},
        {{"Game", "Chrome_WidgetWin_1", Rect{0, 0, 800, 600}, true, true}, Minimised},
        {{"", "Chrome_WidgetWin_1", Rect{0, 0, 800, 600}}, Untitled},
        {{"Tool", "MyButtonWindow", Rect{0, 0, 800, 600}}, ExcludedClass},
        {{"Tool", "mybuttonwindow", Rect{0, 0, 800, 600}}, Candidate},
        {{"Dialog", "#32770", Rect{0, 0, 800, 600}}, ExcludedClass},
        {{"Microsoft Store", "ApplicationFrameWindow", Rect{0, 0, 800, 600}}, StoreWindow},
        {{"Qt", "Qt5QWindowIcon", Rect{0, 0, 800, 600}}, ExcludedClass},
        {{"C:\\vardel-inspect.exe", "ConsoleWindowClass", Rect{0, 0, 800, 600}}, ExcludedClass},
        {{"Practice", "VardelPractice", Rect{0, 0, 800, 600}}, Candidate},
    };
    for (const Case& c : cases) {
        const WindowHandle w = sim.desktop.CreateTopLevel(c.spec);
        EXPECT_EQ(CandidateVerdict(sim.desktop, w), c.verdict) << c.spec.title << " " << c.spec.className;
        EXPECT_EQ(IsCandidateWindow(sim.desktop, w), c.verdict == Candidate);
    }
    CandidateWindowList list;
    // All the windows are still on the one desktop. The three candidates are the 451 x 401 window,
    // the lower-case class and the practice window.
    EXPECT_EQ(EnumerateCandidateWindows(sim.desktop, list), 3);
    // Pins the table's size and two of its places, so an entry added, dropped or moved shows up
    // here.
    ASSERT_EQ(excludedWindowClasses.size(), 39u);
    EXPECT_EQ(excludedWindowClasses[0], "ThumbnailClass");
    EXPECT_EQ(excludedWindowClasses[37], "Qt5QWindow");
}

// Every class of the exclusion table keeps an otherwise fitting window out, also as a
// part of a longer class name.
TEST(WindowSearch, EveryExcludedClassIsFilteredOut) {
    sim::SimPlatform sim;
    for (const std::string_view excluded : excludedWindowClasses) {
        // An empty entry would be part of any class name and so would exclude every window.
        ASSERT_FALSE(excluded.empty());
        for (const std::string& className : {std::string(excluded), "Pre" + std::string(excluded) + "_7"}) {
            const WindowHandle w = sim.desktop.CreateTopLevel({"Game", className, Rect{0, 0, 800, 600}});
            EXPECT_FALSE(IsCandidateWindow(sim.desktop, w)) << className;
        }
    }
}

// Windows that show on no screen of the user's (cloaked) and windows that are never an
// application's main window (tool windows such as a graphics driver's full-screen overlay,
// windows that never take the foreground, pop-ups owned by another window) pass the other
// steps of the search; each is passed over with its own verdict, above the browser or not,
// and a locked game window that becomes cloaked (moved to another virtual desktop) is let go.
TEST(WindowSearch, CloakedToolNoActivateAndOwnedWindowsAreNeverChosen) {
    ResetProcessState();
    const struct {
        WindowTraits traits;
        WindowVerdict verdict;
    } cases[] = {
        {{.cloaked = true}, WindowVerdict::Cloaked},
        {{.toolWindow = true}, WindowVerdict::ToolWindow},
        {{.noActivate = true}, WindowVerdict::NoActivate},
        {{.owned = true}, WindowVerdict::Owned},
        {{.toolWindow = true, .noActivate = true}, WindowVerdict::ToolWindow},
    };
    // The last case sets two traits and expects ToolWindow, which fixes the order of the checks:
    // tool window before no-activate.
    for (const auto& c : cases) {
        sim::SimPlatform sim;
        const WindowHandle browser = sim.desktop.CreateTopLevel({"Game", "Chrome_WidgetWin_1", Rect{0, 0, 800, 600}});
        // Has a title, is large and lies above the browser, so the trait is the only reason to
        // pass it over.
        sim::SimWindowSpec overlay{"Overlay", "OverlayWindowClass", Rect{0, 0, 1920, 1080}};
        overlay.traits = c.traits;
        const WindowHandle above = sim.desktop.CreateTopLevel(overlay);
        EXPECT_EQ(CandidateVerdict(sim.desktop, above), c.verdict) << WindowVerdictText(c.verdict);
        GameScreen screen(sim.ports);
        EXPECT_TRUE(screen.PickGameWindow());
        EXPECT_EQ(screen.gameWindow, browser) << WindowVerdictText(c.verdict);

        // The game window itself, locked once the game was seen in it.
        locationState.lockedGameWindow = browser;
        // A lock goes with a seen anchor, so both are set by hand here instead of running passes
        // over a painted picture.
        screen.anchorX = 200;
        screen.anchorY = 300;
        sim.desktop.SetTraits(browser, c.traits);
        // Nothing is left to choose, since the overlay and the browser now carry the same trait.
        // The lock must not keep the browser in use.
        EXPECT_FALSE(screen.PickGameWindow()) << WindowVerdictText(c.verdict);
        EXPECT_EQ(locationState.lockedGameWindow, WindowHandle{});
        // The desktop of this case ends here, and its handles must not stay in locationState for
        // the next one.
        ResetProcessState();
    }
}

TEST(WindowSearch, TheMainDialogIsNeverChosen) {
    ResetProcessState();
    sim::SimPlatform sim;
    const WindowHandle browser = sim.desktop.CreateTopLevel({"Game", "Chrome_WidgetWin_1", Rect{0, 0, 800, 600}});
    // Its size, title and class would let it pass, and it lies above the browser. Only the handle
    // recorded here tells it apart.
    locationState.mainDialogWindow = sim.desktop.CreateTopLevel({"Vardel", "VardelMain", Rect{0, 0, 800, 600}});
    GameScreen screen(sim.ports);
    EXPECT_TRUE(screen.PickGameWindow());
    EXPECT_EQ(screen.gameWindow, browser);
    ResetProcessState();
}

TEST(WindowSearch, ChildSearchByTitleOrClass) {
    sim::SimPlatform sim;
    const WindowHandle top = sim.desktop.CreateTopLevel({"Browser", "ApplicationFrameWindow", Rect{0, 0, 800, 600}});
    const WindowHandle frame = sim.desktop.CreateChild(top, {"", "Frame", Rect{0, 0, 800, 600}});
    // A grandchild of the top window, so the searches below have to go down more than one level.
    const WindowHandle edge = sim.desktop.CreateChild(frame, {"page - microsoft edge", "Page", Rect{0, 0, 800, 600}});
    // With false, a part of the title is enough and case does not matter; with true, the same text
    // no longer matches this title.
    EXPECT_EQ(FindChildWindowByTitle(sim.desktop, top, "Microsoft Edge", false), edge);
    EXPECT_EQ(FindChildWindowByTitle(sim.desktop, top, "Microsoft Edge", true), WindowHandle{});
    EXPECT_EQ(FindChildWindowByClass(sim.desktop, top, "page", false), edge);
    EXPECT_EQ(FindChildWindow(sim.desktop, top, {"microsoft"}, {"page"}, false, false), WindowHandle{});
    EXPECT_EQ(FindChildWindow(sim.desktop, top, {}, {}, false, true), frame);  // empty titles are skipped, classes not
}

}  // namespace
}  // namespace vardel

namespace vardel {
namespace {

// Takes a game window that is located and locked, then makes it unusable in one of four ways. None
// of them may leave an old anchor behind that still counts as located.
TEST_F(LocationTest, WindowsThatVanishShrinkOrCannotBeCapturedAreNotLocated) {
    struct Case {
        const char* name;
        std::function<void(sim::SimDesktop&, WindowHandle)> change;
    };
    const Case cases[] = {
        {"closed", [](sim::SimDesktop& d, WindowHandle w) { d.Close(w); }},
        {"zero size", [](sim::SimDesktop& d, WindowHandle w) { d.SetRect(w, Rect{10, 10, 10, 10}); }},
        {"minimised", [](sim::SimDesktop& d, WindowHandle w) { d.SetMinimised(w, true); }},
        {"capture fails", [](sim::SimDesktop& d, WindowHandle) { d.SetCaptureFails(true); }},
    };
    for (const Case& c : cases) {
        ResetProcessState();
        sim::SimPlatform local;
        // The templates from SetUp belong to the fixture's platform, so this local one needs its
        // own copy of the anchor.
        local.templates.Add(kLawnAnchor, PatternedTemplate(11, 11, 1));
        GameScreen game(local.ports);
        const WindowHandle w = local.desktop.CreateTopLevel({"Game", "Chrome_WidgetWin_1", Rect{0, 0, 800, 600}});
        CxImage picture = SolidImage(800, 600, kPageColour);
        Blit(picture, PatternedTemplate(11, 11, 1), 100, 100);
        local.desktop.SetPicture(w, picture);
        ASSERT_TRUE(game.LocateGameArea()) << c.name;
        ASSERT_TRUE(game.LocateGameArea()) << c.name;  // locked
        c.change(local.desktop, w);
        // One pass can go to losing the held anchor, and the other six are enough for a full walk
        // of the zones.
        for (int pass = 0; pass < 7; ++pass) EXPECT_FALSE(game.LocateGameArea()) << c.name << " pass " << pass;
        EXPECT_FALSE(game.IsAreaLocated()) << c.name;
    }
    // Clears what the last case left in locationState, whose window belonged to a desktop that is
    // gone.
    ResetProcessState();
}

}  // namespace
}  // namespace vardel
