/*
 * Exercises the simulated desktop that stands in for the window system: stacking order, screen
 * capture, hit testing, window relations and input. Windows are made from a spec and then
 * addressed by handle; stacking decides both what a capture shows and which window a point belongs
 * to. Injected input moves the cursor, changes the key state, is recorded with the clock's tick
 * and reaches the handler set for a window. Each test starts with a new clock and an empty 800 x
 * 600 screen.
 */
#include "platform/sim/sim_desktop.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_clock.h"
#include "support/test_images.h"
#include "vision/capture.h"

namespace vardel::sim {
namespace {

using test::GetPixel;

class SimDesktopTest : public ::testing::Test {
protected:
    // Must be declared before the desktop, which is constructed with it: members are initialised
    // in order of declaration. The start value of 1000 is the base of the ticks expected in the
    // input record.
    SimClock clock{1000};
    SimDesktop desktop{clock, Size{800, 600}};
};

TEST_F(SimDesktopTest, ZOrderTopFirstAndRaising) {
    const WindowHandle a = desktop.CreateTopLevel({"A", "ClassA", Rect{0, 0, 100, 100}});
    const WindowHandle b = desktop.CreateTopLevel({"B", "ClassB", Rect{50, 50, 150, 150}});
    // A new window goes in front of the older ones.
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowHandle>{b, a}));
    EXPECT_TRUE(desktop.SetForegroundWindow(a));
    EXPECT_EQ(desktop.ForegroundWindow(), a);
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowHandle>{a, b}));
    desktop.SetForegroundRefused(true);
    // A refused request returns false and leaves the foreground window as it was.
    EXPECT_FALSE(desktop.SetForegroundWindow(b));
    EXPECT_EQ(desktop.ForegroundWindow(), a);
}

// Top-most windows stay above the others whichever comes forward; the work area is the
// screen's unless set.
TEST_F(SimDesktopTest, TopMostWindowsStayAboveTheOthers) {
    SimWindowSpec onTop{"Vardel", "#32770", Rect{40, 40, 140, 140}};
    onTop.topMost = true;
    const WindowHandle vardel = desktop.CreateTopLevel(onTop);
    const WindowHandle game = desktop.CreateTopLevel({"Game", "Browser", Rect{0, 0, 500, 400}});
    const WindowHandle other = desktop.CreateTopLevel({"Other", "Editor", Rect{300, 300, 600, 500}});
    // The top-most window is the oldest yet stays first; the newer windows are placed in front of
    // each other only below it.
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowHandle>{vardel, other, game}));
    EXPECT_TRUE(desktop.SetForegroundWindow(game));
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowHandle>{vardel, game, other}));
    EXPECT_EQ(desktop.WindowAt(Point{50, 50}), vardel);
    EXPECT_TRUE(desktop.IsTopMost(vardel));
    EXPECT_FALSE(desktop.IsTopMost(game));

    // Becoming top-most also puts a window in front of those that already are, so other passes
    // vardel.
    desktop.SetTopMost(other, true);
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowHandle>{other, vardel, game}));
    // Losing the flag moves vardel to the front of the ordinary windows. It was just above game
    // already, so the list looks the same; only raising game afterwards shows that vardel no
    // longer stays above it.
    desktop.SetTopMost(vardel, false);
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowHandle>{other, vardel, game}));
    EXPECT_TRUE(desktop.SetForegroundWindow(game));
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowHandle>{other, game, vardel}));

    EXPECT_EQ(desktop.MonitorWorkArea(game), (Rect{0, 0, 800, 600}));
    desktop.SetWorkArea(Rect{0, 0, 800, 560});
    EXPECT_EQ(desktop.MonitorWorkArea(game), (Rect{0, 0, 800, 560}));
    // An unknown handle gives no work area, not the whole screen.
    EXPECT_EQ(desktop.MonitorWorkArea(WindowHandle{0x7777}), std::nullopt);
}

TEST_F(SimDesktopTest, CaptureComposesWindowsPicturesAndDesktop) {
    desktop.SetDesktopColour(MakeColour(1, 2, 3));
    const WindowHandle bottom = desktop.CreateTopLevel({"Bottom", "C", Rect{10, 10, 30, 30}, true, false, MakeColour(200, 0, 0)});
    const WindowHandle top = desktop.CreateTopLevel({"Top", "C", Rect{20, 20, 40, 40}, true, false, MakeColour(0, 200, 0)});
    desktop.SetPicture(top, test::SolidImage(2, 2, MakeColour(0, 0, 200)));
    // Created last and spread over every on-screen point sampled below, so it would cover them all
    // if hidden windows were drawn.
    const WindowHandle hidden = desktop.CreateTopLevel({"Hidden", "C", Rect{0, 0, 50, 50}, false});
    const WindowHandle child = desktop.CreateChild(bottom, {"", "Child", Rect{12, 12, 14, 14}, true, false, MakeColour(9, 9, 9)});
    (void)hidden;
    (void)child;

    CxImage shot;
    // The captured rectangle includes both corners: columns -5 to 44 make 50. Window rectangles
    // leave out their right and bottom edges, as the resize test shows, where 300 x 200 at (100,
    // 100) ends at (400, 300).
    ASSERT_TRUE(desktop.Capture(Rect{-5, 0, 44, 44}, shot));  // starts left of the screen
    ASSERT_EQ(shot.Width(), 50u);
    // Turns screen coordinates into image ones. Screen column -1 is image column 4; rows need no
    // shift because the capture starts at 0.
    const auto at = [&](int32_t sx, int32_t sy) { return GetPixel(shot, sx + 5, sy); };
    EXPECT_EQ(at(-1, 0), kOffScreenColour);          // off the screen
    EXPECT_EQ(at(5, 5), MakeColour(1, 2, 3));        // bare desktop
    EXPECT_EQ(at(15, 15), MakeColour(200, 0, 0));    // bottom window
    EXPECT_EQ(at(13, 13), MakeColour(9, 9, 9));      // its child
    EXPECT_EQ(at(25, 25), MakeColour(0, 200, 0));    // top window covers bottom
    // The 2 x 2 picture lies at the window's top left corner, on pixels 20 and 21 each way. It is
    // not stretched: (25, 25) above still shows the window's own colour.
    EXPECT_EQ(at(21, 21), MakeColour(0, 0, 200));    // top window's picture
    // A minimised window is left out, so the one beneath it shows at the same point.
    desktop.SetMinimised(top, true);
    ASSERT_TRUE(desktop.Capture(Rect{-5, 0, 44, 44}, shot));
    EXPECT_EQ(at(25, 25), MakeColour(200, 0, 0));
    // Right and bottom lie before left and top. The capture fails and also empties the image, so
    // the earlier shot does not survive in it.
    EXPECT_FALSE(desktop.Capture(Rect{5, 5, 4, 4}, shot));
    EXPECT_TRUE(shot.IsEmpty());
}

TEST_F(SimDesktopTest, WindowAtFindsTheDeepestShownChildAndParentsClimb) {
    const WindowHandle browser = desktop.CreateTopLevel({"Browser", "Chrome_WidgetWin_1", Rect{0, 0, 500, 500}});
    const WindowHandle page = desktop.CreateChild(browser, {"", "Chrome_RenderWidgetHostHWND", Rect{0, 50, 500, 500}});
    const WindowHandle cover = desktop.CreateTopLevel({"Cover", "Notepad", Rect{400, 400, 600, 600}});
    // The page begins at y = 50, so y = 10 belongs to the browser itself. At (450, 450) page and
    // cover overlap and the higher top-level window wins, before children are considered. A point
    // outside them all gives the desktop window, not an empty handle.
    EXPECT_EQ(desktop.WindowAt(Point{10, 100}), page);
    EXPECT_EQ(desktop.WindowAt(Point{10, 10}), browser);
    EXPECT_EQ(desktop.WindowAt(Point{450, 450}), cover);
    EXPECT_EQ(desktop.WindowAt(Point{700, 10}), desktop.DesktopWindow());
    EXPECT_EQ(desktop.Parent(page), browser);
    EXPECT_EQ(desktop.Parent(browser), WindowHandle{});
    EXPECT_EQ(desktop.Descendants(browser), (std::vector<WindowHandle>{page}));

    desktop.Move(browser, Point{100, 100});  // children move along
    // Child rectangles are in screen coordinates, so moving the browser by (100, 100) turns the
    // page's corner (0, 50) into (100, 150).
    EXPECT_EQ(desktop.OuterRect(page), (Rect{100, 150, 600, 600}));
    ASSERT_TRUE(desktop.Resize(browser, Size{300, 200}));
    EXPECT_EQ(desktop.OuterRect(browser), (Rect{100, 100, 400, 300}));
    // Closing a window ends its children too, and their handles stop being valid.
    desktop.Close(browser);
    EXPECT_FALSE(desktop.IsWindow(browser));
    EXPECT_FALSE(desktop.IsWindow(page));
}

// A popup is a top-level window of its own whose parent, as the system reports it, is its
// owner; it stays above the owner when the owner comes forward.
TEST_F(SimDesktopTest, AnOwnedPopupIsItsOwnRootAndStaysAboveItsOwner) {
    const WindowHandle browser = desktop.CreateTopLevel({"Browser", "Chrome_WidgetWin_1", Rect{0, 0, 500, 500}});
    sim::SimWindowSpec bubble{"Zoom", "Bubble", Rect{300, 40, 450, 120}};
    bubble.owner = browser;
    const WindowHandle popup = desktop.CreateTopLevel(bubble);
    const WindowHandle other = desktop.CreateTopLevel({"Notes", "Notepad", Rect{600, 0, 700, 100}});
    // The notes window was created last and is in front until now. Raising the browser must lift
    // its popup as well, and keep the popup first.
    desktop.BringToTop(browser);
    EXPECT_EQ(desktop.TopLevelWindows().front(), popup);
    EXPECT_EQ(desktop.WindowAt(Point{350, 60}), popup);
    EXPECT_EQ(desktop.Parent(popup), browser);
    // Parent leads from the popup to its owner, but Root stops at the popup itself. Root climbs
    // only through real children, so code that compares roots sees popup and browser as different
    // windows.
    EXPECT_EQ(desktop.Root(popup), popup);
    EXPECT_EQ(desktop.Root(desktop.CreateChild(browser, {"", "Page", Rect{0, 50, 500, 500}})), browser);
    EXPECT_FALSE(desktop.IsShellWindow(other));
    sim::SimWindowSpec bar{"", "Shell_TrayWnd", Rect{0, 1040, 1920, 1080}};
    bar.shell = true;
    EXPECT_TRUE(desktop.IsShellWindow(desktop.CreateTopLevel(bar)));
    EXPECT_TRUE(desktop.IsShellWindow(desktop.DesktopWindow()));
}

TEST_F(SimDesktopTest, TitlesAreCutLikeFixedBuffers) {
    const WindowHandle w = desktop.CreateTopLevel({"Plants vs. Zombies", "Chrome_WidgetWin_1", Rect{}});
    // The length counts the terminating zero of a fixed buffer, so 7 leaves room for the six
    // letters of "Plants". A name shorter than its buffer comes back whole, and an unknown handle
    // gives an empty string.
    EXPECT_EQ(desktop.Title(w, 7), "Plants");
    EXPECT_EQ(desktop.ClassName(w, 100), "Chrome_WidgetWin_1");
    EXPECT_EQ(desktop.Title(WindowHandle{0x9999}, 100), "");
}

TEST_F(SimDesktopTest, InjectedInputIsRecordedAndDelivered) {
    const WindowHandle game = desktop.CreateTopLevel({"Game", "C", Rect{100, 100, 300, 300}});
    std::vector<std::pair<InputEvent::Kind, Point>> delivered;
    desktop.SetInputHandler(game, [&](const InputEvent& e, Point p) { delivered.emplace_back(e.kind, p); });
    desktop.SetForegroundWindow(game);

    // (150, 120) on an 800 x 600 primary screen, normalised the primary-screen way.
    ASSERT_TRUE(desktop.SendMouseMove(static_cast<int32_t>(65535.0 / 799 * 150), static_cast<int32_t>(65535.0 / 599 * 120), false));
    // The casts cut 12303.19 to 12303 and 13128.88 to 13128, which map back to about 149.998 and
    // 119.992. The desktop must round to the nearest pixel here; cutting again would give (149,
    // 119).
    EXPECT_EQ(desktop.CursorPosition(), (Point{150, 120}));
    desktop.SendMouseButton(MouseButton::Left, true);
    EXPECT_TRUE(desktop.IsKeyDown(vk::kLeftButton));
    clock.Sleep(9);
    desktop.SendMouseButton(MouseButton::Left, false);
    const uint16_t control[] = {vk::kControl};
    desktop.SendChord(control);

    const auto& record = desktop.InjectedInput();
    // One move, a button press and release, and a key press and release from the chord, which
    // sends both for its single key.
    ASSERT_EQ(record.size(), 5u);
    EXPECT_EQ(record[0].kind, InputEvent::Kind::Move);
    EXPECT_EQ(record[1].tick, 1000u);
    EXPECT_EQ(record[2].tick, 1009u);
    EXPECT_EQ(record[2].cursor, (Point{150, 120}));
    // The move is recorded but not passed to the window's handler, which is why this list is one
    // shorter.
    ASSERT_EQ(delivered.size(), 4u);
    // The handler gets points relative to its window: (150, 120) less the corner (100, 100).
    EXPECT_EQ(delivered[0], std::make_pair(InputEvent::Kind::ButtonDown, Point{50, 20}));
    EXPECT_EQ(delivered[2].first, InputEvent::Kind::KeyDown);
    EXPECT_EQ(delivered[3].first, InputEvent::Kind::KeyUp);
}

TEST_F(SimDesktopTest, VirtualDesktopMovesReachMonitorsLeftOfThePrimary) {
    // With the last argument true, 0 to 65535 spans the whole virtual screen. The right and bottom
    // edges are excluded, so 65535 lands on the last pixel, (799, 599), and 0 on column -1280.
    desktop.SetVirtualScreen(Rect{-1280, 0, 800, 600});
    desktop.SendMouseMove(0, 0, true);
    EXPECT_EQ(desktop.CursorPosition(), (Point{-1280, 0}));
    desktop.SendMouseMove(65535, 65535, true);
    EXPECT_EQ(desktop.CursorPosition(), (Point{799, 599}));
}

TEST_F(SimDesktopTest, ThePhysicalButtonIsTheUsersHand) {
    desktop.PressPhysicalButton(MouseButton::Right, true);
    EXPECT_TRUE(desktop.IsKeyDown(vk::kRightButton));
    EXPECT_FALSE(desktop.IsKeyDown(vk::kLeftButton));
    desktop.PressPhysicalButton(MouseButton::Right, false);
    EXPECT_FALSE(desktop.IsKeyDown(vk::kRightButton));
    // A physical press changes the key state as an injected one does but leaves no record, so the
    // two can be told apart.
    EXPECT_TRUE(desktop.InjectedInput().empty());
}

}  // namespace
}  // namespace vardel::sim
