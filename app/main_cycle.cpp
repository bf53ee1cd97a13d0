#include "app/main_cycle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/cycle_state.h"
#include "app/window_aside.h"
#include "locate/game_area.h"
#include "locate/window_search.h"
#include "input/mouse_input.h"
#include "settings/settings.h"

namespace vardel {

using namespace timer_ids;

namespace {

// What lets move execution go on playing a list: the cycle's own state.
PlaySwitches CycleSwitches() { return {cycleState.autoPlay, cycleState.playHintMode}; }

std::string GameNotFoundText(const std::string& windowListMissing) {
    if (windowListMissing.empty()) return status_texts::kGameNotFound;
    return status_texts::kGameNotFound + std::string(": ") + windowListMissing;
}

}  // namespace

std::string DisplayScaleText(const ZoomTending& tending) {
    return status_texts::kDisplayScale + std::to_string(ScalePercent(tending.dpi)) + " %: Vardel reads the game at " +
           ReadableScalesText(tending.browser);
}

int ZoomPercentNeeded(const ZoomTending& tending) { return ZoomPercentAfter(tending.browser, tending.presses.value_or(0)); }

std::string ZoomOfferText(const ZoomTending& tending) {
    return status_texts::kDisplayScale + std::to_string(ScalePercent(tending.dpi)) +
           " %: press AutoPlay to set the page zoom to " + std::to_string(ZoomPercentNeeded(tending)) + " %";
}

std::string ZoomNeededText(const ZoomTending& tending) {
    return "Set the page zoom to " + std::to_string(ZoomPercentNeeded(tending)) + " %: Vardel cannot read the game";
}

PlayTimeLimit PlayTimeLimitFor(int playTime) {
    constexpr uint32_t kHourMs = 3'600'000;
    switch (playTime) {
        case 0: return {true, kHourMs};
        case 1: return {true, 2 * kHourMs};
        case 2: return {true, 4 * kHourMs};
        case 3: return {true, 8 * kHourMs};
        case 4: return {true, 16 * kHourMs};
        case 5: return {true, 24 * kHourMs};
        case kNoPlayTimeLimit: return {true, 0};
        default: return {};
    }
}

const char* StopReasonName(StopReason reason) {
    switch (reason) {
        case StopReason::Button: return "button";
        case StopReason::Hold: return "hold";
        case StopReason::PlayTimeLimit: return "playTimeLimit";
        case StopReason::EndScreen: return "endScreen";
        case StopReason::GameLost: return "gameLost";
        case StopReason::PlayHint: return "playHint";
    }
    return "?";
}

MainCycle::MainCycle(const Platform& platform, GameScreen& screen, Engine& engine, VardelDisplay& display,
                     CycleWindow& window)
    : platform_(platform), screen_(screen), engine_(engine), display_(display), window_(window) {
    screen_.onPressRefused = [this](Point at, WindowHandle cover) {
        if (events_.pressRefused) events_.pressRefused(at, WindowName(cover));
    };
    screen_.onCursorNotArrived = [this](Point at, Point cursor) {
        if (events_.cursorNotArrived) events_.cursorNotArrived(at, cursor);
    };
    screen_.onZoomTended = [this](const ZoomTending& tending, bool sent) {
        if (events_.zoomTended) events_.zoomTended(tending, WindowName(tending.window), sent);
    };
    screen_.onZoomNeeded = [this](const ZoomTending& tending) {
        if (events_.zoomNeeded) events_.zoomNeeded(tending);
    };
    screen_.onPageChanged = [this](GameScreen::PageChange change) {
        if (events_.pageChanged) events_.pageChanged(change);
    };
}

MainCycle::~MainCycle() {
    screen_.onPressRefused = nullptr;
    screen_.onCursorNotArrived = nullptr;
    screen_.onZoomTended = nullptr;
    screen_.onZoomNeeded = nullptr;
    screen_.onPageChanged = nullptr;
    for (uint32_t id : {kMonitor, kAutoPlay, kPlayTimeLimit, kElapsedClock, kClockEnable, kForegroundKeeper,
                        kShowHintPoll, kAutoPlayPoll}) {
        platform_.timers.Kill(id);
    }
}

void MainCycle::Arm(uint32_t id, uint32_t periodMs) {
    platform_.timers.Arm(id, periodMs, [this, id] { OnTimer(id); });
}

void MainCycle::Start() {
    WriteStatisticsLines(window_);
    Arm(kMonitor, kMonitorPeriodMs);
    Arm(kClockEnable, kClockEnableMs);
}

bool MainCycle::OnTimer(uint32_t id) {
    const GameScreen::TickFrame frame(screen_);
    switch (id) {
        case kMonitor: OnMonitorTick(); return true;
        case kAutoPlay: OnAutoPlayTick(); return true;
        case kPlayTimeLimit: OnPlayTimeLimit(); return true;
        case kElapsedClock: OnElapsedClock(); return true;
        case kClockEnable: OnClockEnable(); return true;
        case kForegroundKeeper: OnForegroundKeeper(); return true;
        case kShowHintPoll: OnShowHintPoll(); return true;
        case kAutoPlayPoll: OnAutoPlayPoll(); return true;
        default: return false;
    }
}

void MainCycle::CountStatistics(const std::string& state) {
    CountedEndScreen counted;
    if (UpdateStatistics(state, screen_, window_, counted) && events_.endScreenCounted) events_.endScreenCounted(counted);
}

bool MainCycle::DecidedMoveValid() const {
    const Point move = handOver.decidedMove.Load();
    return move.x >= 0 && move.y >= 0;
}

void MainCycle::ArmNextAutoPlayTick() { Arm(kAutoPlay, static_cast<uint32_t>(userSettings.playSpeed) * kPlaySpeedUnitMs); }

void MainCycle::OnMonitorTick() {
    platform_.timers.Kill(kMonitor);
    if (screen_.IsAreaLocated() || screen_.LocateGameArea()) {
        MonitorStep();
    } else if (!screen_.IsWindowKnown()) {
        window_.SetPanelText(kStatusLine, cycleState.autoPlay ? std::string(status_texts::kWaitingForGame)
                                                              : GameNotFoundText(platform_.windows.WindowListMissing()));
    } else {
        // Our own window may be what hides the game from the capture.
        if (!movedAside_) MoveOwnWindowAside();
        window_.SetPanelText(kStatusLine, SearchStatus());
    }
    Arm(kMonitor, kMonitorPeriodMs);
}

std::string MainCycle::SearchStatus() {
    const ZoomTending& zoom = locationState.zoomTending;
    const bool browser = zoom.window == screen_.gameWindow && zoom.browser != BrowserZoom::NotABrowser;
    if (std::string cover = CoveringWindowTitle(); !cover.empty()) return status_texts::kCoveredBy + cover;
    if (platform_.windows.MonitorHdr(screen_.gameWindow)) return status_texts::kHdrOn;
    if (browser && !zoom.presses) return DisplayScaleText(zoom);
    if (browser && zoom.needed) return ZoomNeededText(zoom);
    // The lower-case text tells that the browser's zoom keys are about to go.
    if (browser && zoom.due) return status_texts::kSearchingZoomReset;
    if (cycleState.autoPlay) return status_texts::kWaitingForGame;
    if (browser && zoom.presses.value_or(0) > 0) return ZoomOfferText(zoom);
    return status_texts::kSearching;
}

std::optional<Rect> MainCycle::SeenAreaOnScreen(const Rect& window) const {
    const auto& seen = screen_.SeenArea();
    if (!seen) return std::nullopt;
    return Rect{std::max(window.left, window.left + seen->left), std::max(window.top, window.top + seen->top),
                std::min(window.right, window.left + seen->right + 1), std::min(window.bottom, window.top + seen->bottom + 1)};
}

bool MainCycle::MoveOwnWindowAside() {
    if (!screen_.IsWindowKnown()) return false;
    const auto own = window_.OwnWindowRect();
    const auto game = platform_.windows.OuterRect(screen_.gameWindow);
    // Beside the game's drawn frame: its invisible borders may lie under our window.
    const auto frame = platform_.windows.VisibleFrame(screen_.gameWindow);
    const auto workArea = platform_.windows.MonitorWorkArea(screen_.gameWindow);
    if (!own || !game || !frame || !workArea) return false;
    // A window the game was never seen in may be any program's: nothing is moved for it.
    const auto area = SeenAreaOnScreen(*game);
    if (!area || !InTheGamesWay(*own, *frame, *area, *workArea)) return false;
    const AsidePlacement placement = PlaceBesideGame(*own, window_.CollapsedSize(), *frame, *area, *workArea);
    if (!window_.MoveOwnWindow(Point{placement.rect.left, placement.rect.top}, placement.collapse)) return false;
    screen_.ScreenChanged();
    movedAside_ = true;
    if (events_.windowMovedAside) events_.windowMovedAside(window_.OwnWindowRect().value_or(placement.rect), placement.collapse);
    return true;
}

std::string MainCycle::WindowName(WindowHandle window) const {
    constexpr size_t kTitleChars = 250;
    constexpr size_t kClassChars = 100;
    std::string name = platform_.windows.Title(window, kTitleChars);
    if (name.empty()) name = platform_.windows.ClassName(window, kClassChars);
    return name;
}

std::string MainCycle::CoveringWindowTitle() const {
    const WindowSystem& windows = platform_.windows;
    const auto game = windows.OuterRect(screen_.gameWindow);
    if (!game) return {};
    // The game's part of the window once a screen was read in it; before, all of it, as
    // the location searches it all. Until then the window may be any program's, so our
    // own window over it is not taken to hide a game.
    const auto seen = SeenAreaOnScreen(*game);
    const Rect watched = seen.value_or(*game);
    // Top of the Z-order first: only the windows above the game can cover it. The
    // desktop's furniture (a taskbar, a dock) is never named: the user cannot move it.
    for (WindowHandle window : windows.TopLevelWindows()) {
        if (window == screen_.gameWindow) break;
        if (!windows.IsVisible(window) || windows.IsMinimised(window) || !windows.IsTopMost(window) ||
            windows.IsShellWindow(window) || (!seen && window == locationState.mainDialogWindow))
            continue;
        const auto rect = windows.OuterRect(window);
        if (rect && Overlaps(*rect, watched)) return WindowName(window);
    }
    return {};
}

void MainCycle::MonitorStep() {
    // While auto-play runs, its own tick classifies.
    if (!cycleState.autoPlay) {
        const std::string state = screen_.ClassifyScreen();
        CountStatistics(state);
        display_.SetScreenState(state);
        // The hint shows whatever came back, also the old move while the worker starts.
        if (userSettings.alwaysHint) display_.ShowHint(engine_.PlanActions(state));
    }
    if (playHintNoticeUntil_ && static_cast<int32_t>(platform_.clock.TickCount() - *playHintNoticeUntil_) >= 0) {
        playHintNoticeUntil_.reset();
    }
    // Until a press lands, as long as the window that took the last one is there.
    if (const WindowHandle cover = screen_.PressesRefusedBy();
        cycleState.autoPlay && cover && platform_.windows.IsWindow(cover)) {
        window_.SetPanelText(kStatusLine, status_texts::kCoveredBy + WindowName(cover));
        return;
    }
    const char* status = GameMorePrivileged()                         ? status_texts::kGameMorePrivileged
                         : cycleState.autoPlay && screen_.PageNotAnswering()     ? status_texts::kNotAnswering
                         : cycleState.autoPlay && ForegroundRefused()            ? status_texts::kClickTheGame
                         : !cycleState.autoPlay && playHintNoticeUntil_          ? status_texts::kPlayHintPlayedNothing
                         : handOver.engineBusy.load(std::memory_order_acquire) ? status_texts::kThinking
                         : cycleState.autoPlay                                   ? status_texts::kPlaying
                                                                      : status_texts::kMonitoring;
    window_.SetPanelText(kStatusLine, status);
}

void MainCycle::BringGameForward() {
    foregroundRefused_ = !screen_.BringGameToFront();
    if (foregroundRefused_) window_.SetPanelText(kStatusLine, status_texts::kClickTheGame);
}

bool MainCycle::ForegroundRefused() {
    if (foregroundRefused_ && screen_.IsGameForeground()) foregroundRefused_ = false;
    return foregroundRefused_;
}

bool MainCycle::GameMorePrivileged() {
    if (screen_.gameWindow != privilegeAskedFor_) {
        privilegeAskedFor_ = screen_.gameWindow;
        gameMorePrivileged_ = platform_.windows.IsMorePrivileged(screen_.gameWindow);
    }
    return gameMorePrivileged_;
}

void MainCycle::EndPlayHint() {
    if (screen_.ActionsCutShort()) {
        playHintNoticeUntil_ = platform_.clock.TickCount() + kPlayHintNoticeMs;
        window_.SetPanelText(kStatusLine, status_texts::kPlayHintPlayedNothing);
    }
    StopAutoPlay(StopReason::PlayHint);
}

void MainCycle::ToggleAutoPlay() {
    if (!cycleState.autoPlay) {
        // Each start puts our window beside the game again, wherever the user moved it.
        movedAside_ = false;
        MoveOwnWindowAside();
        if (!screen_.LocateGameArea() && !LocateAfterZoomAsk()) {
            if (events_.pressFoundNoGame) events_.pressFoundNoGame();
            return;
        }
        cycleState.autoPlay = true;
        playingIn_ = screen_.gameWindow;
        playTimeLimitReached_ = false;
        const uint32_t now = platform_.clock.TickCount();
        const Point cursor = platform_.input.CursorPosition();
        cycleState.holdPos = cursor;
        cycleState.holdTick = now;
        cycleState.holdSeenDown = false;
        playHintNoticeUntil_.reset();
        // The cursor leaves the button it pressed, so the button does not count as held.
        if (!cycleState.playHintMode) platform_.input.SetCursorPosition(Point{cursor.x, cursor.y - kCursorLiftPixels});
        Arm(kAutoPlay, kFirstAutoPlayTickMs);
        ArmPlayTimeLimit();
        autoPlayStart_ = window_.LocalNow();
        Arm(kElapsedClock, kElapsedClockMs);
        if (userSettings.playTime < kNoPlayTimeLimit && !userSettings.alwaysPlayAgain) userSettings.alwaysPlayAgain = true;
        if (!screen_.IsGameForeground()) BringGameForward();
        Arm(kForegroundKeeper, kForegroundCheckMs);
        window_.SetAutoPlayLook(true);
        if (events_.autoPlayStarted) events_.autoPlayStarted();
        return;
    }
    cycleState.autoPlay = false;
    cycleState.playHintMode = false;
    foregroundRefused_ = false;
    // A pending completion poll (110, 112) finishes on its own.
    for (uint32_t id : {kAutoPlay, kPlayTimeLimit, kElapsedClock, kForegroundKeeper}) platform_.timers.Kill(id);
    if (userSettings.playTime < kNoPlayTimeLimit && !userSettings.alwaysPlayAgain) userSettings.alwaysPlayAgain = true;
    window_.SetAutoPlayLook(false);
    const StopReason reason = std::exchange(pendingStopReason_, StopReason::Button);
    if (events_.autoPlayStopped) events_.autoPlayStopped(reason);
}

bool MainCycle::LocateAfterZoomAsk() {
    screen_.AskForGame();
    // Only a browser whose zoom keys the press made due is waited for: brought forward, as
    // the keys go to the window in front, and searched while they take effect.
    if (!screen_.IsWindowKnown() || locationState.zoomTending.needed ||
        BrowserZoomOf(platform_.windows, screen_.gameWindow) == BrowserZoom::NotABrowser) {
        return false;
    }
    if (platform_.windows.ForegroundWindow() != screen_.gameWindow) BringGameForward();
    const uint32_t start = platform_.clock.TickCount();
    while (TicksSince(platform_.clock, start) < kZoomAskWaitMs) {
        if (screen_.LocateGameArea()) return true;
        WaitPumping(platform_.clock, kZoomAskPollMs);
    }
    return screen_.LocateGameArea();
}

void MainCycle::StopAutoPlay(StopReason reason) {
    if (!cycleState.autoPlay) return;
    pendingStopReason_ = reason;
    ToggleAutoPlay();
}

void MainCycle::ArmPlayTimeLimit() {
    const PlayTimeLimit limit = PlayTimeLimitFor(userSettings.playTime);
    if (!limit.change) return;
    if (limit.periodMs == 0) platform_.timers.Kill(kPlayTimeLimit);
    else Arm(kPlayTimeLimit, limit.periodMs);
}

void MainCycle::ReloadSettings() {
    LoadSettings(platform_.settings);
    // The engine decides afresh under them.
    engineState.settingsChanged = true;
    // The limit's stop lives in memory only; the file's "always play again" would cancel it.
    if (cycleState.autoPlay && playTimeLimitReached_) userSettings.alwaysPlayAgain = false;
}

void MainCycle::OnAutoPlay() { ToggleAutoPlay(); }

void MainCycle::OnAutoPlayTick() {
    platform_.timers.Kill(kAutoPlay);
    if (stepReady_) AutoPlayStep();
    // A game minimised or behind another tab is waited for; a closed one ends the run.
    if (screen_.IsAreaLocated()) playingIn_ = screen_.gameWindow;
    if (!screen_.IsWindowKnown() && !platform_.windows.IsWindow(playingIn_)) {
        StopAutoPlay(StopReason::GameLost);
    }
    CheckHoldToStop();
    if (cycleState.autoPlay) ArmNextAutoPlayTick();
}

void MainCycle::CheckHoldToStop() {
    const uint32_t now = platform_.clock.TickCount();
    if (!IsPrimaryButtonDown(platform_.input) || !cycleState.autoPlay) {
        cycleState.holdTick = now;
        cycleState.holdSeenDown = false;
        return;
    }
    // A hold is timed from the first tick that sees it, never from an earlier press that
    // happened to be near the same spot.
    const Point p = platform_.input.CursorPosition();
    if (!std::exchange(cycleState.holdSeenDown, true) ||
        std::hypot(static_cast<double>(p.x - cycleState.holdPos.x), static_cast<double>(p.y - cycleState.holdPos.y)) > kHoldStillPixels) {
        cycleState.holdPos = p;
        cycleState.holdTick = now;
    }
    // Holding the AutoPlay button itself is how a user presses it; it never stops.
    if (now - cycleState.holdTick >= kHoldToStopMs && !window_.CursorOverAutoPlayButton()) StopAutoPlay(StopReason::Hold);
}

void MainCycle::AutoPlayStep() {
    const std::string state = screen_.ClassifyScreen();
    CountStatistics(state);
    display_.SetScreenState(state);
    if (!userSettings.alwaysPlayAgain && state.size() > kEndPanelPosition && state[kEndPanelPosition] == 'X') {
        StopAutoPlay(playTimeLimitReached_ ? StopReason::PlayTimeLimit : StopReason::EndScreen);
        return;
    }
    stepReady_ = false;
    bool decisionPending = false;
    const ActionList actions = engine_.PlanActions(state, decisionPending);
    if (decisionPending) {
        Arm(kAutoPlayPoll, kEnginePollMs);
        return;
    }
    stepReady_ = screen_.PerformActions(actions, CycleSwitches());
    if (cycleState.playHintMode && (!actions.empty() || platform_.clock.TickCount() - cycleState.playHintTick >= kPlayHintGiveUpMs)) {
        EndPlayHint();
    }
}

void MainCycle::OnAutoPlayPoll() {
    if (handOver.engineBusy.load(std::memory_order_acquire)) return;
    platform_.timers.Kill(kAutoPlayPoll);
    // Refreshes the recognition state the move is played against. A move decided for
    // another screen (the worker may have started before this one showed) is not played.
    const std::string state = screen_.ClassifyScreen();
    if (DecidedMoveValid() && engine_.DecidedFor(state)) {
        if (cycleState.autoPlay) screen_.PerformActions({kPlayDecidedMove}, CycleSwitches());
        if (cycleState.playHintMode) EndPlayHint();
    }
    stepReady_ = true;
    if (cycleState.autoPlay) ArmNextAutoPlayTick();
}

void MainCycle::OnPlayTimeLimit() {
    platform_.timers.Kill(kPlayTimeLimit);
    // Memory only: the game in progress is played to its end, then auto-play stops.
    userSettings.alwaysPlayAgain = false;
    playTimeLimitReached_ = true;
}

void MainCycle::OnElapsedClock() {
    if (clockEnabled_) window_.SetPanelText(kElapsedLine, FormatElapsed(window_.LocalNow() - autoPlayStart_));
}

void MainCycle::OnClockEnable() {
    platform_.timers.Kill(kClockEnable);
    clockEnabled_ = true;
}

void MainCycle::OnForegroundKeeper() {
    platform_.timers.Kill(kForegroundKeeper);
    // A game not located (minimised, behind another tab) is not brought forward: the
    // status says auto-play waits for it.
    if (!screen_.IsAreaLocated() || screen_.IsGameForeground() || IsPrimaryButtonDown(platform_.input)) {
        Arm(kForegroundKeeper, kForegroundCheckMs);
    } else if (cycleState.foregroundPending) {
        BringGameForward();
        cycleState.foregroundPending = false;
        Arm(kForegroundKeeper, kForegroundCheckMs);
    } else {
        cycleState.foregroundPending = true;
        Arm(kForegroundKeeper, kForegroundGraceMs);
    }
}

void MainCycle::OnShowHint() {
    if (cycleState.autoPlay || !stepReady_) return;
    if (!screen_.IsAreaLocated()) {
        if (events_.pressFoundNoGame) events_.pressFoundNoGame();
        return;
    }
    const std::string state = screen_.ClassifyScreen();
    display_.SetScreenState(state);
    CountStatistics(state);
    bool decisionPending = false;
    const ActionList actions = engine_.PlanActions(state, decisionPending);
    if (decisionPending) Arm(kShowHintPoll, kEnginePollMs);
    else display_.ShowHint(actions);
}

void MainCycle::OnShowHintPoll() {
    if (handOver.engineBusy.load(std::memory_order_acquire)) return;
    platform_.timers.Kill(kShowHintPoll);
    const std::string state = screen_.ClassifyScreen();
    if (!DecidedMoveValid() || !engine_.DecidedFor(state)) return;
    display_.SetScreenState(state);
    display_.ShowHint({kPlayDecidedMove});
}

void MainCycle::OnPlayHint() {
    // A game not located is looked for by the start itself, after our window has moved
    // off it (it may be what hides the game).
    if (cycleState.autoPlay || !stepReady_) return;
    cycleState.playHintTick = platform_.clock.TickCount();
    cycleState.playHintMode = true;
    ToggleAutoPlay();
    if (!cycleState.autoPlay) cycleState.playHintMode = false;
}

}  // namespace vardel
