#include "input/mouse_input.h"

#include <cstdlib>
#include <optional>

#include "locate/window_search.h"

namespace vardel {
namespace {

MouseButton PhysicalButton(const InputDevice& input, int button) {
    if (button == 2) return MouseButton::Middle;
    // Code 0 always means the user's primary button, whichever side it is on.
    if (input.ButtonsSwapped()) button = 1 - button;
    return button == 0 ? MouseButton::Left : MouseButton::Right;
}

int32_t RandomOffset(RandomSource& random, int32_t extent) { return extent >= 1 ? random.Next() % extent : 0; }

void Press(const Platform& platform, MouseButton button) {
    platform.input.SendMouseButton(button, true);
    platform.clock.Sleep(8 + static_cast<uint32_t>(platform.random.Next() % 8));
    platform.input.SendMouseButton(button, false);
}

// The user's hand has the mouse when the cursor left where our move put it or the
// primary button is held.
bool HandHasTheMouse(const InputDevice& input, Point placed) {
    return input.CursorPosition() != placed || IsPrimaryButtonDown(input);
}

// The system applies an injected move later, on its own input thread: the cursor is read
// back once it is within a pixel of the target (the absolute scale may round), waiting at
// most kCursorArrivalMs. Null when it did not arrive.
std::optional<Point> CursorArrival(const Platform& platform, Point target) {
    const uint32_t start = platform.clock.TickCount();
    for (;;) {
        const Point cursor = platform.input.CursorPosition();
        if (std::abs(cursor.x - target.x) <= 1 && std::abs(cursor.y - target.y) <= 1) return cursor;
        if (TicksSince(platform.clock, start) >= kCursorArrivalMs) return std::nullopt;
        platform.clock.Sleep(1);
    }
}

}  // namespace

bool WindowToScreen(const WindowSystem& windows, WindowHandle window, Point& point) {
    const auto outer = windows.OuterRect(window);
    if (!outer) return false;
    point.x += outer->left;
    point.y += outer->top;
    return true;
}

void MoveCursorAbsolute(InputDevice& input, int32_t x, int32_t y) {
    const Rect desktop = input.VirtualScreen();
    input.SendMouseMove(AbsoluteFromPixel(x, desktop.left, desktop.Width()),
                        AbsoluteFromPixel(y, desktop.top, desktop.Height()), true);
}

ClickOutcome ClickInRect(const Platform& platform, WindowHandle window, const Rect& rect, int button,
                         bool restoreCursor, bool doubleClick, uint32_t afterMs, uint32_t beforeMs,
                         const PageStill& pageStill) {
    const MouseButton physical = PhysicalButton(platform.input, button);
    Point point{rect.left, rect.top};
    point.x += RandomOffset(platform.random, rect.right - rect.left);
    point.y += RandomOffset(platform.random, rect.bottom - rect.top);
    ClickOutcome outcome;
    if (!platform.windows.IsWindow(window)) return outcome;
    // A minimised window's rectangle lies far off the screen.
    if (platform.windows.IsMinimised(window)) {
        outcome.pageMoved = true;
        return outcome;
    }

    const Point userCursor = platform.input.CursorPosition();
    if (!WindowToScreen(platform.windows, window, point)) return outcome;
    outcome.screenPoint = point;
    MoveCursorAbsolute(platform.input, point.x, point.y);
    const std::optional<Point> arrived = CursorArrival(platform, point);
    if (!arrived) {
        outcome.cursorNotArrived = true;
        outcome.cursor = platform.input.CursorPosition();
        platform.input.SetCursorPosition(userCursor);
        return outcome;
    }
    // Where the move put the cursor.
    const Point placed = *arrived;
    platform.clock.Sleep(beforeMs);
    // Tested after the pause, just before the press: the user's hand may have taken the
    // cursor elsewhere (a press there would land on whatever is under it) or pressed the
    // button (our release would end the user's hold), or a window may have come over the
    // point.
    if (HandHasTheMouse(platform.input, placed)) {
        outcome.handWon = true;
        return outcome;
    }
    if (platform.windows.IsMinimised(window) || (pageStill && !pageStill())) {
        outcome.pageMoved = true;
        platform.input.SetCursorPosition(userCursor);
        return outcome;
    }
    if (const WindowHandle top = TopLevelAt(platform.windows, placed); top != window) {
        outcome.covered = true;
        outcome.cover = top;
        platform.input.SetCursorPosition(userCursor);
        return outcome;
    }
    Press(platform, physical);
    if (doubleClick) {
        platform.clock.Sleep(10);
        Press(platform, physical);
    }
    if (restoreCursor) {
        platform.clock.Sleep(afterMs);
        // A hand that took the mouse during the wait keeps it: putting the cursor back
        // would pull it from under the user, mid-press perhaps.
        if (!HandHasTheMouse(platform.input, placed)) platform.input.SetCursorPosition(userCursor);
    }
    outcome.clicked = true;
    return outcome;
}

ClickOutcome ClickInRect(const Platform& platform, WindowHandle window, const Rect& rect, int button,
                         bool restoreCursor, uint32_t afterMs, uint32_t beforeMs) {
    return ClickInRect(platform, window, rect, button, restoreCursor, false, afterMs, beforeMs);
}

bool PointInWindow(const WindowSystem& windows, WindowHandle window, int32_t x, int32_t y) {
    const auto outer = windows.OuterRect(window);
    return outer && x >= 0 && y >= 0 && x <= outer->Width() && y <= outer->Height();
}

void PumpMessages(Clock& clock) { clock.PumpMessages(); }

void WaitPumping(Clock& clock, uint32_t ms) {
    const uint32_t start = clock.TickCount();
    while (TicksSince(clock, start) < ms) {
        clock.PumpMessages();
        clock.Sleep(1);
    }
}

}  // namespace vardel
