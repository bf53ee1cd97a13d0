// Move execution: GameScreen plays an action list of the engine in the game window.
#include <cstring>
#include <utility>

#include "engine/engine_state.h"
#include "engine/hand_over.h"
#include "input/mouse_input.h"
#include "locate/game_screen.h"
#include "locate/location_state.h"
#include "vision/matching.h"
#include "settings/settings.h"

namespace vardel {
namespace {

constexpr int32_t kPlayAgainButton = 8;
// Nothing on this many rows below the anchor, or further down, is ever clicked.
constexpr int32_t kLimitBelowAnchor = 381;
constexpr uint32_t kPauseUnitMs = 301;
// Lists in a row whose presses left their planning frame as it was, before the page is
// taken not to answer. A live game moves on its own; a still one answers every press.
constexpr int kUnansweredListsLimit = 4;

bool IsUnset(Point p) { return p == kAbsentPoint || p == Point{0, 0}; }

// FNV-1a over the picture's pixel rows, eight bytes a step (a maximised window is megabytes
// a list): the same frame gives the same value.
uint64_t FrameHash(const CxImage& frame) {
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](uint64_t word) { hash = (hash ^ word) * 1099511628211ull; };
    const uint32_t rowBytes = (frame.Width() * frame.BitsPerPixel() + 7) / 8;
    for (uint32_t row = 0; row < frame.Height(); ++row) {
        const uint8_t* bytes = frame.RowPointer(row);
        uint32_t i = 0;
        for (; i + sizeof(uint64_t) <= rowBytes; i += sizeof(uint64_t)) {
            uint64_t word;
            std::memcpy(&word, bytes + i, sizeof word);
            mix(word);
        }
        for (; i < rowBytes; ++i) mix(bytes[i]);
    }
    return hash;
}

}  // namespace

bool GameScreen::IsGameForeground() const {
    return IsAreaLocated() && platform_.windows.ForegroundWindow() == gameWindow;
}

bool GameScreen::BringGameToFront() { return platform_.windows.SetForegroundWindow(gameWindow); }

const char* PageChangeName(GameScreen::PageChange change) {
    switch (change) {
        case GameScreen::PageChange::Window: return "window";
        case GameScreen::PageChange::Scale: return "scale";
        case GameScreen::PageChange::Anchor: return "anchor";
        case GameScreen::PageChange::NotAnswering: return "notAnswering";
        case GameScreen::PageChange::Minimised: return "minimised";
    }
    return "?";
}

bool GameScreen::NotePlannedPage() {
    planned_ = PlannedPage{platform_.windows.OuterRect(gameWindow).value_or(Rect{}), locationState.windowDpi,
                           Point{anchorX, anchorY}};
    const uint64_t hash = FrameHash(locationState.windowCapture);
    if (hash != pressedFrameHash_) unansweredLists_ = 0;
    else if (std::exchange(lastListPressed_, false)) ++unansweredLists_;
    pressedFrameHash_ = hash;
    notAnswering_ = !platform_.windows.IsResponding(gameWindow) || unansweredLists_ >= kUnansweredListsLimit;
    if (notAnswering_ && onPageChanged) onPageChanged(PageChange::NotAnswering);
    return !notAnswering_;
}

std::optional<GameScreen::PageChange> GameScreen::PageChangedSincePlan(bool anchor) const {
    const WindowSystem& windows = platform_.windows;
    if (windows.IsMinimised(gameWindow)) return PageChange::Minimised;
    if (!windows.IsResponding(gameWindow)) return PageChange::NotAnswering;
    const auto window = windows.OuterRect(gameWindow);
    if (!window || !(*window == planned_.window)) return PageChange::Window;
    if (windows.MonitorDpi(gameWindow) != planned_.dpi) return PageChange::Scale;
    if (!anchor) return std::nullopt;
    // The anchor's picture where the list was planned, read from the screen now. Under
    // another window it cannot be read: the press's own test of what shows at its point
    // stands for it.
    const Point expected{window->left + planned_.anchor.x, window->top + planned_.anchor.y};
    const Rect box{expected.x - kAnchorBoxHalf, expected.y - kAnchorBoxHalf, expected.x + kAnchorBoxHalf,
                   expected.y + kAnchorBoxHalf};
    for (WindowHandle above : windows.TopLevelWindows()) {
        if (above == gameWindow) break;
        const auto rect = windows.OuterRect(above);
        const bool overBox = rect && rect->left <= box.right && box.left < rect->right && rect->top <= box.bottom &&
                             box.top < rect->bottom;
        if (overBox && windows.IsVisible(above) && !windows.IsMinimised(above)) return std::nullopt;
    }
    ToleranceScope tolerance(locationState.anchorTolerance);
    Point found;
    if (!FindTemplate(platform_, windows.DesktopWindow(), locationState.anchorTemplate, box, found) || found != expected)
        return PageChange::Anchor;
    return std::nullopt;
}

bool GameScreen::PerformActions(const ActionList& actions, PlaySwitches play) {
    actionsCutShort_ = !actions.empty();
    if (!IsAreaLocated() || IsPrimaryButtonDown(platform_.input) || actions.empty()) return true;
    if (!NotePlannedPage()) return true;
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
    std::optional<PageChange> change = PageChangedSincePlan(true);
    ClickOutcome outcome;
    if (!change) {
        outcome = ClickInRect(platform_, gameWindow, box, kPrimaryButton, true, false, afterMs, beforeMs, [&] {
            change = PageChangedSincePlan(false);
            return !change;
        });
        if (outcome.pageMoved && !change) change = PageChange::Minimised;
    }
    if (change) {
        // The rest of the move was planned on a page that is gone: it is dropped, and the
        // next step decides again on a new frame.
        ResetMove();
        engineState.rethinkRequested = true;
        ScreenChanged();
        if (onPageChanged) onPageChanged(*change);
        return false;
    }
    if (outcome.covered) {
        refusedBy_ = outcome.cover;
        if (onPressRefused) onPressRefused(outcome.screenPoint, outcome.cover);
    }
    if (outcome.cursorNotArrived && onCursorNotArrived) onCursorNotArrived(outcome.screenPoint, outcome.cursor);
    if (outcome.clicked) {
        refusedBy_ = WindowHandle{};
        lastListPressed_ = true;
    }
    return outcome.clicked;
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
