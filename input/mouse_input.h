#pragma once
// Synthetic mouse input into a window. Rectangles and points are window-relative
// (from the top-left corner of the window's outer rectangle); click rectangles are
// half-open: a click lands on x in [left, right - 1] and y in [top, bottom - 1].
// UI thread only.

#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace vardel {

// Button codes: 0 is the user's primary button, 1 the secondary, 2 the middle one.
inline constexpr int kPrimaryButton = 0;

// Adds the window's outer top-left corner to a window-relative point.
bool WindowToScreen(const WindowSystem& windows, WindowHandle window, Point& point);

// One absolute movement record to the screen point, normalised over the virtual desktop
// so that monitors left of or above the primary one are reached too.
void MoveCursorAbsolute(InputDevice& input, int32_t x, int32_t y);

// How long a click waits for the system to apply its move to the cursor.
inline constexpr uint32_t kCursorArrivalMs = 100;

// What became of one click. False when nothing was pressed.
struct ClickOutcome {
    bool clicked = false;
    // The press was refused: `cover` is the top-level window that showed at the press
    // point instead of the target window (null off every window).
    bool covered = false;
    WindowHandle cover{};
    // The press was not made because the user's hand acted during the pause before it:
    // it moved the cursor off the point or pressed the button. The hand wins: the cursor
    // stays where it is and no press or release of ours follows.
    bool handWon = false;
    // The cursor had not reached the point kCursorArrivalMs after the move, so nothing was
    // pressed: the system delayed or dropped the move (it drops synthetic input to a window
    // of a more privileged process). `cursor` is where it was then.
    bool cursorNotArrived = false;
    Point cursor{};
    // The page was no longer as the click was planned on (the caller's `pageStill`), or
    // its window was minimised: nothing was pressed.
    bool pageMoved = false;
    Point screenPoint{};  // where the press was to land (screen coordinates)
    explicit operator bool() const { return clicked; }
};

// Whether the page is still as a click was planned on; asked just before the press.
using PageStill = std::function<bool()>;

// One click (or double click) at a random point of the rectangle: move there, wait
// `beforeMs` (counted from the cursor's arrival there), press for 8 to 15 ms, and with `restoreCursor` wait `afterMs` and put the
// cursor back. A rectangle less than a pixel wide or tall clicks at its left or top.
// Nothing is sent when the window no longer exists or is minimised. Before each press
// the top-level window at the point must be the window itself (a press never lands on a
// window over it) and `pageStill`, when given, must hold; else nothing is pressed and
// the cursor is put back whatever `restoreCursor` says, as it is when it never arrived.
ClickOutcome ClickInRect(const Platform& platform, WindowHandle window, const Rect& rect, int button,
                         bool restoreCursor, bool doubleClick, uint32_t afterMs, uint32_t beforeMs,
                         const PageStill& pageStill = {});
ClickOutcome ClickInRect(const Platform& platform, WindowHandle window, const Rect& rect, int button,
                         bool restoreCursor, uint32_t afterMs, uint32_t beforeMs);

// 0 <= x <= window width and 0 <= y <= window height, both ends included.
bool PointInWindow(const WindowSystem& windows, WindowHandle window, int32_t x, int32_t y);

void PumpMessages(Clock& clock);
// Waits `ms` milliseconds while the UI thread's messages (timers, commands) keep running.
void WaitPumping(Clock& clock, uint32_t ms);

}  // namespace vardel
