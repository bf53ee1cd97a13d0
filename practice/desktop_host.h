#pragma once
// The practice game in a window of the in-memory desktop, as practice.exe shows it on a
// real one: the page is the window's picture, a primary-button press on it is a click of
// the game, and the game's time is the desktop clock's: before each capture of the screen
// the game moves on to the present and its picture is drawn again if it changed. With the browser look the frame
// has Chromium's class names, a toolbar strip above the page and a strip with the home
// icon at its right edge; the page child follows the frame's size, and the page is drawn
// at the monitor's scale and zoomed with Ctrl+0, Ctrl+minus and Ctrl+plus as Chromium
// draws it (PageZoom).
// Single-threaded, like the desktop.

#include <cstdint>
#include <memory>

#include "platform/clock.h"
#include "platform/sim/sim_desktop.h"
#include "practice/game.h"
#include "practice/page_zoom.h"

namespace vardel::practice {

class DesktopHost {
public:
    struct Options {
        uint32_t seed = 1;
        bool chromium = false;
        Point topLeft{40, 30};  // screen coordinates of the frame
        Pace pace = Pace::Living;
        ArtHand hand{};  // how the game's pictures are drawn
    };

    DesktopHost(sim::SimDesktop& desktop, const Clock& clock, const Options& options, Game::LogSink log);
    // Closes the window.
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    Game& TheGame() { return *game_; }
    const Game& TheGame() const { return *game_; }
    WindowHandle Frame() const { return frame_; }
    // The page's own window: the frame itself without the browser look.
    WindowHandle Page() const { return page_; }
    // The page's rectangle on the screen (exclusive).
    Rect PageRect() const;
    // Milliseconds since the game started, as the game's log counts them.
    uint32_t Now() const { return clock_.TickCount() - startTick_; }
    // Draws the page again (after a scene change made directly on the game).
    void Refresh();
    // The browser look's zoom, in per cent (100 without the browser look).
    int ZoomPercent() const { return zoom_.Percent(); }

private:
    // Moves the game on to the present; draws the page when it changed.
    void Update();
    void OnInput(const sim::InputEvent& event, Point windowPoint);
    void LayOut();
    // The page's scale on the screen: the browser look's zoom at the monitor's scale.
    PageScale Scale() const;

    sim::SimDesktop& desktop_;
    const Clock& clock_;
    bool chromium_;
    uint32_t startTick_;
    std::unique_ptr<Game> game_;
    uint64_t shownRevision_ = 0;
    PageZoom zoom_;
    WindowHandle frame_{};
    WindowHandle page_{};
};

}  // namespace vardel::practice
