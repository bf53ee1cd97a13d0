#pragma once
// The zoom of the browser page that shows the game: the page's pixels must be the
// screen's, one for one, or no reference bitmap matches. A browser draws its page at the
// display's scale times its own zoom, so on a display scaled above 100 per cent the page
// is read at the zoom step that undoes the scale, where the browser has one.

#include <optional>
#include <string>
#include <vector>

#include "platform/window_system.h"

namespace vardel {

// Whose zoom steps a browser window takes (Ctrl+0 resets to 100 per cent, Ctrl+minus
// goes one step down).
enum class BrowserZoom {
    NotABrowser,  // not a browser Vardel tends
    ResetOnly,    // a browser whose steps are not known: Ctrl+0 only
    Chromium,     // Chromium, Chrome and Edge
    Firefox,
};

// "chromium", "firefox", "resetOnly" or "notABrowser", for logs and diagnostics.
const char* BrowserZoomName(BrowserZoom browser);

// The browser family of a top-level window: its class name is a browser's and so is its
// program (WindowSystem::ProgramName). Editors, chat and music programs are built on
// Chromium and carry its class; only a browser's program takes the zoom keys. (Edge in
// its application frame is told by its child titled "Microsoft Edge".)
BrowserZoom BrowserZoomOf(const WindowSystem& windows, WindowHandle window);

// The Ctrl+minus presses after Ctrl+0 that bring the page to one screen pixel a page
// pixel on a display of `dpi` pixels an inch (96 is 100 per cent): 0 at 96, nothing
// when no zoom step of the browser undoes the scale.
std::optional<int> ZoomOutPresses(BrowserZoom browser, int dpi);

// The page zoom, in whole per cent as the browser shows it, after Ctrl+0 and that many
// zoom-out presses: 80 for Chromium's two.
int ZoomPercentAfter(BrowserZoom browser, int presses);

// A display's scale in whole per cent, rounded: 125 for 120 pixels an inch.
int ScalePercent(int dpi);

// The display scales, in per cent, at which the browser's page can be read.
std::vector<int> ReadableScales(BrowserZoom browser);

// "100, 125 or 200 %": the readable scales as the status line names them.
std::string ReadableScalesText(BrowserZoom browser);

}  // namespace vardel
