#pragma once
// The window manager seen through its EWMH properties. A window handle is a client
// window (the one a program creates, in the manager's client list); its outer rectangle
// adds the manager's frame (_NET_FRAME_EXTENTS). The stacking order is the manager's
// _NET_CLIENT_LIST_STACKING, top first. Clients have no parent in the port's sense, and
// the desktop window is the root. UI thread only.

#include <X11/Xlib.h>

#include "platform/window_system.h"

namespace vardel::x11 {

class X11WindowSystem final : public WindowSystem {
public:
    explicit X11WindowSystem(Display* display);

    std::vector<WindowHandle> TopLevelWindows() const override;
    // Without _NET_CLIENT_LIST_STACKING and _NET_CLIENT_LIST on the root: no window
    // manager (no live _NET_SUPPORTING_WM_CHECK), or a manager that does not list its clients.
    std::string WindowListMissing() const override;
    std::vector<WindowHandle> Descendants(WindowHandle parent) const override;
    bool IsWindow(WindowHandle window) const override;
    bool IsVisible(WindowHandle window) const override;
    bool IsMinimised(WindowHandle window) const override;
    std::string Title(WindowHandle window, size_t maxChars) const override;
    // WM_CLASS's class part ("Chromium", "firefox-esr"), else its instance part.
    std::string ClassName(WindowHandle window, size_t maxChars) const override;
    // The class name in lower case: on X11 a program names its own windows' class.
    std::string ProgramName(WindowHandle window) const override;
    // Always: answering _NET_WM_PING is the manager's business, and it does not tell.
    bool IsResponding(WindowHandle) const override { return true; }
    std::optional<Rect> OuterRect(WindowHandle window) const override;
    WindowHandle DesktopWindow() const override;
    WindowHandle ForegroundWindow() const override;
    // Asks the manager to activate the window (a _NET_ACTIVE_WINDOW message from a pager).
    bool SetForegroundWindow(WindowHandle window) override;
    // What shows at the point: the client whose frame is the topmost window of the root
    // there, or that window itself when it frames no client (an override-redirect popup,
    // menu or bubble); the root where nothing is.
    WindowHandle WindowAt(Point screenPoint) const override;
    WindowHandle Parent(WindowHandle window) const override;
    // Clients and unmanaged windows are top-level already.
    WindowHandle Root(WindowHandle window) const override { return window; }
    // _NET_WM_WINDOW_TYPE_DOCK or _DESKTOP, or the root.
    bool IsShellWindow(WindowHandle window) const override;
    bool Resize(WindowHandle window, Size outerSize) override;
    bool IsTopMost(WindowHandle window) const override;
    std::optional<Rect> MonitorWorkArea(WindowHandle window) const override;
    // Xft.dpi of the X resources, as browsers scale their pages by it, else 96.
    int MonitorDpi(WindowHandle window) const override;
    // None: the manager's client list holds application windows only, and X11 has no cloaking.
    WindowTraits Traits(WindowHandle) const override { return {}; }
    // X11 captures give no HDR monitor's pixels apart.
    bool MonitorHdr(WindowHandle) const override { return false; }
    bool IsMorePrivileged(WindowHandle) const override { return false; }

    // Asks the manager to keep the window above the others (_NET_WM_STATE_ABOVE) or not.
    bool SetTopMost(WindowHandle window, bool above);
    // The client area's top-left corner on the screen.
    std::optional<Point> ClientOrigin(WindowHandle window) const;
    // Moves the window's frame to `topLeft`, as the manager places it.
    bool MoveOuter(WindowHandle window, Point topLeft);

private:
    struct Extents {
        int32_t left = 0, right = 0, top = 0, bottom = 0;
    };
    Extents FrameExtents(Window window) const;
    bool HasState(Window window, Atom state) const;
    // The child of the root that holds `window` (its frame, for a managed client).
    Window FrameOf(Window window) const;

    Display* display_;
    Window root_;
    Atom clientListStacking_, clientList_, supportingWmCheck_, activeWindow_, frameExtents_, wmState_, netWmState_, stateHidden_,
        stateAbove_, netWmName_, workArea_, currentDesktop_, windowType_, typeDock_, typeDesktop_;
};

}  // namespace vardel::x11
