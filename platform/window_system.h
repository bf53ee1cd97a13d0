#pragma once
// Port: the window manager. All rectangles are outer window rectangles in screen
// coordinates, exclusive of right and bottom, as the window manager reports them.
// UI thread only.

#include <optional>
#include <string>
#include <vector>

#include "image/types.h"

namespace vardel {

// What a system tells of a top-level window beyond visibility: each marks a window that is
// never an application's main window. A system without such a notion reports it false.
struct WindowTraits {
    bool cloaked = false;     // shown but not drawn: on another virtual desktop, a suspended app
    bool toolWindow = false;  // a floating tool bar or overlay, kept out of the task bar
    bool noActivate = false;  // never becomes the foreground window
    bool owned = false;       // owned by another top-level window (a pop-up, a dialog)
    friend constexpr bool operator==(const WindowTraits&, const WindowTraits&) = default;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Top-level windows, top of the Z-order first.
    virtual std::vector<WindowHandle> TopLevelWindows() const = 0;
    // What keeps TopLevelWindows from listing the desktop's windows, in the system's own
    // terms (X11: the EWMH hint that no window manager sets); empty while it lists them.
    virtual std::string WindowListMissing() const = 0;
    // All descendants (children, grandchildren, ...) in the system's enumeration order.
    virtual std::vector<WindowHandle> Descendants(WindowHandle parent) const = 0;

    virtual bool IsWindow(WindowHandle window) const = 0;
    virtual bool IsVisible(WindowHandle window) const = 0;
    virtual bool IsMinimised(WindowHandle window) const = 0;
    // Text and class name, cut to at most maxChars - 1 characters as a fixed buffer would.
    virtual std::string Title(WindowHandle window, size_t maxChars) const = 0;
    virtual std::string ClassName(WindowHandle window, size_t maxChars) const = 0;
    // The program that shows the window, in lower case: its executable's file name on
    // Windows ("chrome.exe"), its WM_CLASS class on X11 ("chromium"); empty when the
    // system does not tell. Programs built on a browser's engine share its window class,
    // never its program.
    virtual std::string ProgramName(WindowHandle window) const = 0;
    // The window's program takes its messages: false while it hangs (Windows calls a
    // window hung after five seconds without a look at its queue). Input sent to a hung
    // window waits in its queue and lands when it wakes, on whatever it shows then.
    virtual bool IsResponding(WindowHandle window) const = 0;
    virtual std::optional<Rect> OuterRect(WindowHandle window) const = 0;
    // The part of the outer rectangle that is drawn: less the invisible resize borders
    // Windows 10 and 11 give a sizable window (about 7 pixels left, right and below).
    // Windows are placed side by side by it; pictures and presses keep the outer
    // rectangle, where the borders cancel out.
    virtual std::optional<Rect> VisibleFrame(WindowHandle window) const { return OuterRect(window); }

    virtual WindowHandle DesktopWindow() const = 0;
    virtual WindowHandle ForegroundWindow() const = 0;
    virtual bool SetForegroundWindow(WindowHandle window) = 0;
    // The window (possibly a child) at a screen point, and a window's parent as the system
    // reports it (for an owned top-level window, its owner; null for a plain top-level one).
    virtual WindowHandle WindowAt(Point screenPoint) const = 0;
    virtual WindowHandle Parent(WindowHandle window) const = 0;
    // The top-level window that holds `window` (itself when it is one). Unlike a climb
    // through Parent, an owned top-level window (a popup, a bubble, a dialog) is its own
    // root: a press on it lands in it, not in its owner.
    virtual WindowHandle Root(WindowHandle window) const = 0;
    // Furniture of the desktop rather than a program's window: the taskbar, docks and
    // panels, the notification area, the desktop itself.
    virtual bool IsShellWindow(WindowHandle window) const = 0;

    // New outer size; position and Z-order are kept.
    virtual bool Resize(WindowHandle window, Size outerSize) = 0;

    // The window stays above every window that is not top-most ("always on top").
    virtual bool IsTopMost(WindowHandle window) const = 0;
    // The work area (the screen less the taskbar and docked bars) of the monitor that
    // holds most of the window, or the nearest one.
    virtual std::optional<Rect> MonitorWorkArea(WindowHandle window) const = 0;
    // The pixels an inch at which the window is drawn, its monitor's: 96 at a display
    // scale of 100 per cent, 120 at 125, 144 at 150. A browser draws its page at this
    // scale. It changes when the window moves to a monitor of another scale or the
    // scale is changed.
    virtual int MonitorDpi(WindowHandle window) const = 0;
    // That monitor shows advanced colour (HDR): a copy of its pixels comes out pale, too
    // pale for the picture searches. False when the system cannot tell.
    virtual bool MonitorHdr(WindowHandle window) const = 0;

    virtual WindowTraits Traits(WindowHandle window) const = 0;
    // The window's process runs at a higher integrity level than this one (a browser run
    // as administrator): the system drops this process's synthetic input to it without a
    // word. False on a system without such levels.
    virtual bool IsMorePrivileged(WindowHandle window) const = 0;
};

}  // namespace vardel
