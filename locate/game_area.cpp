// Game area location: finding the anchor in the game window zone by zone, keeping it
// tick by tick, laying out the regions, and fitting the browser's page.
#include "locate/game_area.h"

#include "locate/anchor_families.h"
#include "locate/game_screen.h"
#include "locate/location_state.h"
#include "locate/window_search.h"
#include "vision/capture.h"
#include "vision/matching.h"

namespace vardel {

namespace {

constexpr int kHomeIcon = 988;

}  // namespace

void CaptureGameWindow(const Platform& platform, WindowHandle window, CxImage& capture) {
    const auto outer = platform.windows.OuterRect(window);
    // The outer rectangle with its right and bottom edges included; the capture keeps its
    // storage while the window keeps its size.
    if (!outer || !platform.screen.Capture(*outer, capture)) capture.Release();
}

GameScreen::TickFrame::TickFrame(GameScreen& screen) : screen_(screen), outerOpen_(screen.tickOpen_) {
    screen_.tickOpen_ = true;
    screen_.tickCaptureKept_ = false;
}

GameScreen::TickFrame::~TickFrame() {
    screen_.tickOpen_ = outerOpen_;
    screen_.tickCaptureKept_ = false;
}

void GameScreen::CaptureForPass() {
    if (tickCaptureKept_ && tickCaptureWindow_ == gameWindow && tickCaptureRect_ == locationState.windowRect &&
        !locationState.windowCapture.IsEmpty()) {
        return;
    }
    CaptureGameWindow(platform_, gameWindow, locationState.windowCapture);
    tickCaptureKept_ = tickOpen_ && !locationState.windowCapture.IsEmpty();
    tickCaptureWindow_ = gameWindow;
    tickCaptureRect_ = locationState.windowRect;
}

int GameScreen::FindFrameStrip(const Rect& rect, Point& match) const {
    for (int strip : FrameAnchorFamily().templates) {
        if (Find(strip, rect, match)) return strip;
    }
    return 0;
}

bool GameScreen::FrameConfirmed(Point strip) const {
    const int32_t mx = strip.x;
    const int32_t my = strip.y;
    const Rect bar{mx + 35, my - 8, mx + 140, my + 10};
    const bool darkBar = CountColourPixels(platform_, gameWindow, MakeColour(33, 33, 33), bar, 5) >= 50 ||
                         CountColourPixels(platform_, gameWindow, MakeColour(0, 0, 0), bar, 5) >= 50;
    if (!darkBar) return false;
    const ColourRef orange = MakeColour(255, 150, 0);
    return CountColourPixels(platform_, gameWindow, orange, Rect{mx + 20, my + 12, mx + 30, my + 28}, 35) >= 10 ||
           CountColourPixels(platform_, gameWindow, orange, Rect{mx + 20, my - 23, mx + 30, my - 7}, 35) >= 10;
}

void GameScreen::AddToSeenArea(const Rect& read) {
    seenArea_ = seenArea_ ? seenArea_->Union(read) : read;
}

bool GameScreen::FitPageArea() {
    const WindowSystem& windows = platform_.windows;
    // A hung browser would hold our own window up until it answers the resize.
    if (BrowserZoomOf(windows, gameWindow) != BrowserZoom::Chromium || !windows.IsResponding(gameWindow)) return false;

    const auto outer = windows.OuterRect(gameWindow);
    if (!outer) return false;
    WindowHandle page = FindChildWindowByClass(windows, gameWindow, "Chrome_RenderWidgetHostHWND", false);
    const bool chromiumPage = static_cast<bool>(page);
    if (!chromiumPage) page = FindChildWindowByClass(windows, gameWindow, "Windows.UI.Core.CoreWindow", false);
    const std::optional<Rect> pageRect = page ? windows.OuterRect(page) : std::nullopt;
    if (!pageRect) return false;
    // Edge's page top is read from the home icon, which sits 520 pixels above the page's foot.
    const int32_t targetHeight =
        chromiumPage ? kGamePageHeight : locationState.homeIconPos.y + outer->top - pageRect->top + 520;

    const int32_t newWidth = (outer->Width() - pageRect->Width()) + kGamePageWidth;
    if (pageRect->Height() != targetHeight) {
        return platform_.windows.Resize(gameWindow, Size{newWidth + 5, (outer->Height() - pageRect->Height()) + targetHeight});
    }
    if (pageRect->Width() != kGamePageWidth) return platform_.windows.Resize(gameWindow, Size{newWidth, outer->Height()});
    return false;
}

bool GameScreen::LocateGameArea() {
    locationState.anchorKind = kNoAnchor;
    // The user's own clicks and drags never trigger a search or a capture.
    if (IsPrimaryButtonDown(platform_.input)) return locationState.areaLocated;
    if (!PickGameWindow()) {
        locationState.areaLocated = false;
        anchorX = anchorY = 0;
        return false;
    }

    locationState.windowRect = platform_.windows.OuterRect(gameWindow).value_or(Rect{});
    // A moved window keeps its anchor, which is window-relative; a resized one does not.
    if (locationState.windowRect.Width() != locationState.previousWindowRect.Width() || locationState.windowRect.Height() != locationState.previousWindowRect.Height()) {
        locationState.areaLocated = false;
        seenArea_.reset();
    }
    locationState.previousWindowRect = locationState.windowRect;
    if (gameWindow != locationState.lastGameWindow) {
        locationState.areaLocated = false;
        seenArea_.reset();
        locationState.windowChangeTick = platform_.clock.TickCount();
    }
    // The page is drawn afresh at another scale (the window went to another monitor, or
    // the display's scale changed): the old anchor says nothing of it.
    if (const int dpi = platform_.windows.MonitorDpi(gameWindow); dpi != locationState.windowDpi) {
        locationState.areaLocated = false;
        seenArea_.reset();
        locationState.windowDpi = dpi;
    }
    locationState.lastGameWindow = gameWindow;
    locationState.searchZone = locationState.searchZone + 1 >= kLocatedZone ? kFirstSearchZone : locationState.searchZone + 1;
    if (locationState.areaLocated) locationState.searchZone = kLocatedZone;
    const int32_t w = locationState.windowRect.Width();
    const int32_t h = locationState.windowRect.Height();
    const Rect zone = SearchZoneRect(locationState.searchZone, w, h, locationState.lastAnchorMatch);

    CaptureForPass();
    {
        ToleranceScope tolerance(25);
        locationState.homeIconSeen =
            FindTemplateLoose(platform_, gameWindow, kHomeIcon, Rect{w - 55, 70, w, 375}, 15, locationState.homeIconPos);
    }
    // The game's home icon in this window, on this pass: the window shows the game, and its
    // page is fitted to it, which may bring the rest of the game into view. A fitted window
    // is searched again on the next pass.
    if (locationState.homeIconSeen && FitPageArea()) {
        anchorX = anchorY = 0;
        locationState.areaLocated = false;
        return false;
    }

    int32_t kind = kNoAnchor;
    locationState.frameAnchorInLeftThird = false;
    {
        ToleranceScope tolerance(FrameAnchorFamily().tolerance);
        if (const int strip = FindFrameStrip(zone, locationState.lastAnchorMatch);
            strip != 0 && FrameConfirmed(locationState.lastAnchorMatch)) {
            kind = kEndPanelAnchor;
            locationState.anchorTemplate = strip;
            locationState.anchorTolerance = FrameAnchorFamily().tolerance;
            locationState.frameAnchorInLeftThird = locationState.lastAnchorMatch.x < w / 3;
        }
    }
    for (const AnchorFamily& family : OtherAnchorFamilies()) {
        if (kind != kNoAnchor) break;
        ToleranceScope tolerance(family.tolerance);
        for (int id : family.templates) {
            if (Find(id, zone, locationState.lastAnchorMatch)) {
                kind = family.kind;
                locationState.anchorTemplate = id;
                locationState.anchorTolerance = family.tolerance;
                break;
            }
        }
    }

    if (kind == kNoAnchor) {
        anchorX = anchorY = 0;
        locationState.areaLocated = false;
        TendZoomIfDue();
        return false;
    }
    anchorX = locationState.lastAnchorMatch.x;
    anchorY = locationState.lastAnchorMatch.y;
    ComputeLayout();
    locationState.anchorKind = kind;
    locationState.areaLocated = true;
    NoteZoomRight();
    return true;
}

std::array<Rect, kRegionCount> LayoutRegions(Point anchor) {
    std::array<Rect, kRegionCount> regions;
    regions.fill(kDefaultRegion);
    const int32_t x = anchor.x;
    const int32_t y = anchor.y;
    regions[0] = Rect{x + 88, y + 25, x + 205, y + 42};
    regions[1] = Rect{x + 139, y + 244, x + 248, y + 277};
    regions[2] = Rect{x + 130, y + 375, x + 140, y + 385};
    regions[3] = Rect{x + 7, y - 15, x + 148, y - 3};
    regions[4] = Rect{x + 139, y + 259, x + 248, y + 290};
    regions[5] = Rect{x + 105, y + 355, x + 215, y + 385};
    regions[6] = Rect{x + 121, y + 290, x + 230, y + 320};
    regions[7] = Rect{x - 24, y - 21, x + 96, y + 24};
    regions[8] = Rect{x - 53, y - 60, x + 227, y + 66};
    regions[9] = Rect{x - 2, y - 187, x + 77, y - 146};
    regions[10] = Rect{x - 3, y - 248, x + 95, y - 210};
    regions[13] = Rect{x + 27, y + 70, x + 47, y + 90};
    regions[14] = Rect{x + 223, y + 306, x + 233, y + 316};
    regions[15] = Rect{x + 168, y + 82, x + 188, y + 102};
    regions[16] = Rect{x + 132, y - 350, x + 152, y - 330};
    return regions;
}

void GameScreen::ComputeLayout() {
    regions = LayoutRegions(Point{anchorX, anchorY});
    const int32_t x = anchorX;
    const int32_t y = anchorY;
    locationState.scatterTargets[0] = Point{x + 52, y - 192};
    locationState.scatterTargets[1] = Point{x + 159, y - 125};
    locationState.scatterTargets[2] = Point{x + 104, y - 64};
    locationState.scatterSource = Point{x + 143, y - 341};
    locationState.dropPoint = Point{x + 258, y + 228};
}

}  // namespace vardel
