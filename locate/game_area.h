#pragma once
// The state of game area location, kept between location passes. UI thread only.

#include <cstdint>

#include "locate/browser_zoom.h"
#include "platform/platform.h"
#include "image/cx_image.h"

namespace vardel {

// Which anchor family matched on the last location (1 to 9); 0 at the start of every
// location and after a failed one.
enum AnchorKind : int32_t {
    kNoAnchor = 0,
    kLawnAnchor = 1,
    kEndPanelAnchor = 2,
    kTitleAnchor = 3,
    kYellowBarAnchor = 4,
    kWoodButtonBAnchor = 5,
    kModeMenuAnchor = 6,
    kWoodButtonAAnchor = 7,
    kTextStripAnchor = 8,
    kScatterAnchor = 9,
};

extern bool areaLocated;
extern int32_t anchorKind;
extern WindowHandle lastGameWindow;
extern Rect windowRect;          // screen coordinates, now
extern Rect previousWindowRect;  // screen coordinates, at the previous location
extern uint32_t windowChangeTick;
extern bool zoomResetPending;
// How the zoom of the current game window was last tended: the monitor's pixels an
// inch, the browser's family, and the Ctrl+minus presses after Ctrl+0 (nothing when no
// zoom step of the browser undoes the display's scale: the page cannot be read).
struct ZoomTending {
    int dpi = kDefaultDpi;
    BrowserZoom browser = BrowserZoom::NotABrowser;
    std::optional<int> presses = 0;
};
extern ZoomTending zoomTending;
extern bool homeIconSeen;
extern Point homeIconPos;        // window coordinates
extern int32_t searchZone;       // 1 to 7
extern Point lastAnchorMatch;    // window coordinates
extern bool frameAnchorInLeftThird;

// The page the game draws in, and what the page-area fit aims at.
inline constexpr int32_t kGamePageWidth = 848;
inline constexpr int32_t kGamePageHeight = 600;
inline constexpr uint32_t kZoomResetDelayMs = 3000;

// Replaces `capture` with a copy of the window's outer rectangle from the screen.
void CaptureGameWindow(const Platform& platform, WindowHandle window, CxImage& capture);

}  // namespace vardel
