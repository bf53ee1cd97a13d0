#pragma once
// What game window search and game area location keep between passes, process-wide.
// Written on the UI thread by GameScreen's window choice and location (and the main
// window's handle once by the program at start-up); read by recognition, move execution,
// the engine's scatter moves and the diagnostics. UI thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "image/cx_image.h"
#include "image/types.h"
#include "locate/browser_zoom.h"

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

// The zoom of the game window's page as Vardel sees to it: the window's pixels an
// inch, its browser's family, and the zoom-out presses after the reset (nothing when no
// zoom step of the browser undoes the display's scale: the page cannot be read). Begun
// afresh whenever the window or its scale changes, and when the game is located there.
struct ZoomTending {
    int dpi = kDefaultDpi;
    BrowserZoom browser = BrowserZoom::NotABrowser;
    std::optional<int> presses = 0;
    WindowHandle window{};
    // Rounds of keys sent since the tending began, and when the last went out.
    int tries = 0;
    uint32_t sentTick = 0;
    // The game was located in the window at this scale: its zoom is right, and another
    // tab in it gets no key.
    bool right = false;
    // Keys are due: the window may have them, and they wait for it to come in front and stay.
    bool due = false;
    // The rounds ran out and the game is still not located: the player is asked to set the
    // zoom (ZoomPercentNeeded) instead.
    bool needed = false;
};

struct LocationState {
    // The game window once the game has been confirmed in it; null until then.
    WindowHandle lockedGameWindow{};
    // The program's own main window, never taken for the game; set when it starts.
    WindowHandle mainDialogWindow{};

    // The anchor was found on the last location. GameScreen::IsAreaLocated() answers
    // whether its anchor is usable: not for an anchor found on the window's top row or
    // left column ((x, 0) and (0, y) read as no anchor), for which this is still true.
    bool areaLocated = false;
    int32_t anchorKind = kNoAnchor;
    // The reference bitmap that matched as the anchor, and the tolerance it matched at.
    int anchorTemplate = 0;
    int anchorTolerance = 0;
    WindowHandle lastGameWindow{};
    Rect windowRect{};          // screen coordinates, now
    Rect previousWindowRect{};  // screen coordinates, at the previous location
    int windowDpi = kDefaultDpi;  // the game window's scale at the last location
    uint32_t windowChangeTick = 0;
    ZoomTending zoomTending;
    // The windows the game was located in since the program started: only they, and the
    // window the player pointed at by asking for play, ever get zoom keys.
    std::vector<WindowHandle> windowsPlayedIn;
    WindowHandle zoomAskedFor{};
    uint32_t zoomAskTick = 0;
    bool homeIconSeen = false;  // on this pass
    Point homeIconPos{};      // window coordinates
    int32_t searchZone = 0;   // 1 to 7
    Point lastAnchorMatch{};  // window coordinates
    bool frameAnchorInLeftThird = false;

    // Fixed points derived from the anchor by the layout, in window coordinates; (0, 0)
    // until the game area is first located.
    Point scatterTargets[3] = {};  // (x+52, y-192), (x+159, y-125), (x+104, y-64)
    Point scatterSource{};         // (x+143, y-341)
    Point dropPoint{};             // (x+258, y+228)

    // The latest copy of the game window's whole outer rectangle, in window coordinates
    // (pixel (0, 0) of the picture is the window's top-left corner). Replaced once per
    // location pass; every region grab of a recognition cycle is cut from it.
    CxImage windowCapture;
};
extern LocationState locationState;

}  // namespace vardel
