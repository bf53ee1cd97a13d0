// The X11 window system on a display that no window manager manages
// (tests/x11/without_manager.sh): the test plays the manager's part, setting its EWMH
// hints on the root window one by one.
#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <string>
#include <vector>

#include "platform/x11/window_system_x11.h"
#include "platform/x11/x11_display.h"

namespace vardel::x11 {
namespace {

TEST(X11WindowList, WhatTheManagerLacksIsNamedUntilItListsItsClients) {
    const DisplayConnection display = OpenDisplay();
    ASSERT_TRUE(display) << "no X display";
    Display* d = display.get();
    const Window root = DefaultRootWindow(d);
    const OwnedWindow own(d, XCreateSimpleWindow(d, root, 0, 0, 10, 10, 0, 0, 0));
    const long ownId = static_cast<long>(own.get());
    const auto name = [&](Window on, const char* hint) {
        XChangeProperty(d, on, InternAtom(d, hint), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&ownId), 1);
        XSync(d, False);
    };
    const X11WindowSystem windows(d);

    struct Step {
        const char* what;
        Window on;        // where the hint is set, naming our window
        const char* hint;
        const char* missing;
    };
    const Step steps[] = {
        {"nothing set", None, nullptr, "no window manager (_NET_SUPPORTING_WM_CHECK)"},
        // A check window that does not name itself is what a manager that has gone leaves.
        {"the root's check only", root, "_NET_SUPPORTING_WM_CHECK", "no window manager (_NET_SUPPORTING_WM_CHECK)"},
        {"a live manager", own.get(), "_NET_SUPPORTING_WM_CHECK", "the window manager sets no _NET_CLIENT_LIST"},
        {"its client list", root, "_NET_CLIENT_LIST", ""},
    };
    for (const Step& step : steps) {
        if (step.hint) name(step.on, step.hint);
        EXPECT_EQ(windows.WindowListMissing(), step.missing) << step.what;
    }
    EXPECT_EQ(windows.TopLevelWindows(), (std::vector<WindowHandle>{WindowHandle{own.get()}}));
}

}  // namespace
}  // namespace vardel::x11
