// Move execution: GameScreen plays an action list of the engine in the game window.
#include "engine/engine_state.h"
#include "engine/hand_over.h"
#include "input/mouse_input.h"
#include "locate/game_screen.h"
#include "locate/location_state.h"
#include "settings/settings.h"

namespace vardel {
namespace {

constexpr int32_t kPlayAgainButton = 8;
// Nothing on this many rows below the anchor, or further down, is ever clicked.
constexpr int32_t kLimitBelowAnchor = 381;
constexpr uint32_t kPauseUnitMs = 301;

bool IsUnset(Point p) { return p == kAbsentPoint || p == Point{0, 0}; }

}  // namespace

bool GameScreen::IsGameForeground() const {
    return IsAreaLocated() && platform_.windows.ForegroundWindow() == gameWindow;
}

bool GameScreen::BringGameToFront() { return platform_.windows.SetForegroundWindow(gameWindow); }

bool GameScreen::PerformActions(const ActionList& actions, PlaySwitches play) {
    actionsCutShort_ = !actions.empty();
    if (!IsAreaLocated() || IsPrimaryButtonDown(platform_.input) || actions.empty()) return true;
    // Clicks and waits follow: the game's pixels are read afresh after them.
    ScreenChanged();
    for (size_t i = 0; i < actions.size(); ++i) {
        const int32_t action = actions[i];
        // Checked before every action: a timer or command during the pauses may have
        // stopped auto-play, or the user may have brought another window forward.
        const bool playAgainAllowed = action != kPlayAgainButton || userSettings.alwaysPlayAgain || play.playHint;
        if (!play.autoPlay || !playAgainAllowed) {
            actionsCutShort_ = false;
            return true;
        }
        if (!IsGameForeground()) return true;

        if (action == kPlayDecidedMove) {
            if (!PlayDecidedMove()) return true;
        } else if (action >= 0 && action < kRegionCount) {
            const Rect& region = regions[static_cast<size_t>(action)];
            if (PointInWindow(platform_.windows, gameWindow, region.left, region.top) &&
                PointInWindow(platform_.windows, gameWindow, region.right, region.bottom) && !Click(region, 50, 50)) {
                return true;
            }
        }
        if (i + 1 < actions.size()) WaitPumping(platform_.clock, static_cast<uint32_t>(userSettings.playSpeed) * kPauseUnitMs);
    }
    actionsCutShort_ = false;
    return true;
}

bool GameScreen::Click(const Rect& box, uint32_t beforeMs, uint32_t afterMs) {
    const ClickOutcome outcome = ClickInRect(platform_, gameWindow, box, kPrimaryButton, true, afterMs, beforeMs);
    if (outcome.covered && onPressRefused) onPressRefused(outcome.screenPoint, outcome.cover);
    if (outcome.cursorNotArrived && onCursorNotArrived) onCursorNotArrived(outcome.screenPoint, outcome.cursor);
    return !outcome.covered && !outcome.handWon && !outcome.cursorNotArrived;
}

// A refused press ends the move where it is; the move stays decided, so a later step
// plays it once nothing covers the game.
bool GameScreen::PlayDecidedMove() {
    const int32_t limit = anchorY + kLimitBelowAnchor;
    const Point source = handOver.decidedSource.Load();
    const auto inWindow = [this](int32_t x, int32_t y) { return PointInWindow(platform_.windows, gameWindow, x, y); };

    // The target first, then the source; a one-click move resets the source on the way.
    for (int step = 0; step < 2; ++step) {
        const Point p = step == 0 ? handOver.decidedMove.Load() : handOver.decidedSource.Load();
        if (IsUnset(p) || p.y >= limit || source.y >= limit) continue;
        engineState.rethinkRequested = true;

        if (IsUnset(source)) {
            if (inWindow(p.x - 3, p.y - 3) && inWindow(p.x + 3, p.y)) {
                if (!Click(Rect{p.x - 3, p.y - 3, p.x + 3, p.y + 3}, 50, 50)) return false;
                ResetMove();
            }
            continue;
        }
        if (!inWindow(p.x - 3, p.y - 3) || !inWindow(source.x + 3, source.y)) continue;
        if (!Click(Rect{source.x - 3, source.y - 3, source.x + 3, source.y}, 0, 20)) return false;
        if (!Click(Rect{p.x - 3, p.y - 3, p.x + 3, p.y}, 50, 200)) return false;
        if (p == locationState.dropPoint) {
            const int32_t x = anchorX;
            const int32_t y = anchorY;
            for (const Rect& box : {Rect{x + 203, y + 224, x + 209, y + 227}, Rect{x + 146, y + 224, x + 152, y + 227},
                                    Rect{x + 91, y + 223, x + 97, y + 226}}) {
                if (!Click(box, 50, 50)) return false;
            }
        }
        ResetMove();
        return true;
    }
    return true;
}

}  // namespace vardel
