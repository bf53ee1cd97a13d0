// The browser's zoom for the game's page: keys only to a browser's program, only where the
// game is not located, and only in a window the game was located in or the player pointed
// at by asking for play. Each round of keys is checked by the passes after it.
#include <algorithm>
#include <array>

#include "locate/game_area.h"
#include "locate/game_screen.h"
#include "locate/location_state.h"

namespace vardel {
namespace {

bool PlayedIn(WindowHandle window) {
    const auto& played = locationState.windowsPlayedIn;
    return std::find(played.begin(), played.end(), window) != played.end();
}

}  // namespace

void GameScreen::AskForGame() {
    if (!PickGameWindow()) return;
    locationState.zoomAskedFor = gameWindow;
    locationState.zoomAskTick = platform_.clock.TickCount();
}

bool GameScreen::AskedForHere() const {
    return locationState.zoomAskedFor == gameWindow &&
           TicksSince(platform_.clock, locationState.zoomAskTick) < kZoomAskLastsMs;
}

bool GameScreen::MayTendZoom() const { return PlayedIn(gameWindow) || AskedForHere(); }

void GameScreen::BeginZoomTending() {
    ZoomTending& tending = locationState.zoomTending;
    const BrowserZoom browser = BrowserZoomOf(platform_.windows, gameWindow);
    const int dpi = locationState.windowDpi;
    tending = ZoomTending{dpi, browser, ZoomOutPresses(browser, dpi), gameWindow};
}

void GameScreen::NoteZoomRight() {
    BeginZoomTending();
    locationState.zoomTending.right = true;
    if (!PlayedIn(gameWindow)) locationState.windowsPlayedIn.push_back(gameWindow);
}

void GameScreen::TendZoomIfDue() {
    ZoomTending& tending = locationState.zoomTending;
    if (tending.window != gameWindow || tending.dpi != locationState.windowDpi) BeginZoomTending();
    tending.due = tending.browser != BrowserZoom::NotABrowser && tending.presses && !tending.right && !tending.needed &&
                  MayTendZoom();
    if (!tending.due) return;
    // The keys go to the window in front: the game's, once it has stayed there a while
    // (the user may be passing through it), unless the player just asked for it. Never
    // mixed with keys or buttons the user holds.
    if (platform_.windows.ForegroundWindow() != gameWindow || IsUsersHandOnInput(platform_.input) ||
        (!AskedForHere() && TicksSince(platform_.clock, locationState.windowChangeTick) < kZoomResetDelayMs) ||
        (tending.tries > 0 && TicksSince(platform_.clock, tending.sentTick) < kZoomSettleMs)) {
        return;
    }
    if (tending.tries >= kZoomTries) {
        tending.due = false;
        tending.needed = true;
        if (onZoomNeeded) onZoomNeeded(tending);
        return;
    }
    ++tending.tries;
    tending.sentTick = platform_.clock.TickCount();
    ScreenChanged();
    // The reset sets the browser's default zoom; each zoom-out then goes one step down,
    // to the step that undoes the display's scale. The keypad's keys mean zoom on every
    // keyboard layout.
    constexpr std::array<uint16_t, 2> kReset{vk::kControl, vk::kNumpad0};
    constexpr std::array<uint16_t, 2> kZoomOut{vk::kControl, vk::kSubtract};
    bool sent = platform_.input.SendChord(kReset);
    for (int i = 0; sent && i < *tending.presses; ++i) sent = platform_.input.SendChord(kZoomOut);
    if (onZoomTended) onZoomTended(tending, sent);
}

}  // namespace vardel
