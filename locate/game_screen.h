#pragma once
// GameScreen: the hub of seeing and acting. It holds the game window, the anchor (the
// centre of the anchor match, window coordinates; (0, 0) = not located) and the 18
// screen regions derived from it, and carries location, recognition and move execution
// (each implemented in its own subsystem's folder). UI thread only.

#include <array>
#include <cstdint>

#include "engine/engine.h"
#include "platform/platform.h"
#include "vision/cx_image.h"

namespace vardel {

inline constexpr int kRegionCount = 18;
// The rectangle of a region the layout leaves unused.
inline constexpr Rect kDefaultRegion{0, 10, 0, 10};

class GameScreen {
public:
    explicit GameScreen(const Platform& platform) : platform_(platform) { regions.fill(kDefaultRegion); }
    // Releases the window capture.
    virtual ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    bool IsWindowKnown() const { return static_cast<bool>(gameWindow); }
    bool IsAreaLocated() const { return IsWindowKnown() && anchorX != 0 && anchorY != 0; }

    // Location (locate/): chooses the game window, captures it, finds the anchor in the
    // current search zone and lays out the regions; true when the anchor is known.
    bool PickGameWindow();
    bool LocateGameArea();
    void ComputeLayout();

    // Move execution (input/).
    bool IsGameForeground() const;
    // Plays an action list with synthetic clicks; always true.
    bool PerformActions(const ActionList& actions);

    WindowHandle gameWindow{};
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    std::array<Rect, kRegionCount> regions{};

private:
    // The kind-2 frame: a strip (998, else 997, else 996) in `rect`, and beside it a dark
    // bar and orange rim pixels. Both use the matchTolerance in force.
    bool FindFrameStrip(const Rect& rect, Point& match) const;
    bool FrameConfirmed(Point strip) const;
    void ResetZoomIfDue();
    void FitPageArea();
    void PlayDecidedMove();

    const Platform& platform_;
};

}  // namespace vardel
