#pragma once
// The main cycle: window timers drive monitoring, Show Hint, Play Hint and auto-play on
// the UI thread. Each handler that does real work kills its timer first and re-arms it at
// its end, so a slow handler stretches its period instead of overlapping itself; every
// handler may also run nested inside move execution's pumping waits. The engine's
// decision runs on its worker; 20 ms polls finish a step once engineBusy is clear.
// UI thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/cycle_window.h"
#include "app/statistics.h"
#include "engine/engine.h"
#include "locate/game_area.h"
#include "locate/game_screen.h"
#include "platform/platform.h"
#include "ui/display.h"

namespace vardel {

// Window timer ids of the main dialog.
namespace timer_ids {
inline constexpr uint32_t kHideToTray = 103;
inline constexpr uint32_t kMonitor = 104;
inline constexpr uint32_t kAutoPlay = 105;
inline constexpr uint32_t kPlayTimeLimit = 106;
inline constexpr uint32_t kElapsedClock = 107;
inline constexpr uint32_t kClockEnable = 108;
inline constexpr uint32_t kForegroundKeeper = 109;
inline constexpr uint32_t kShowHintPoll = 110;
inline constexpr uint32_t kAutoPlayPoll = 112;
inline constexpr uint32_t kSettingsWatch = 113;  // the Linux program's look at Quorin.ini
}  // namespace timer_ids

inline constexpr uint32_t kMonitorPeriodMs = 500;
inline constexpr uint32_t kFirstAutoPlayTickMs = 500;
inline constexpr uint32_t kPlaySpeedUnitMs = 301;
inline constexpr uint32_t kEnginePollMs = 20;
inline constexpr uint32_t kElapsedClockMs = 1000;
inline constexpr uint32_t kClockEnableMs = 60000;
inline constexpr uint32_t kForegroundCheckMs = 500;
inline constexpr uint32_t kForegroundGraceMs = 3000;
inline constexpr uint32_t kHoldToStopMs = 3000;
inline constexpr double kHoldStillPixels = 15.0;
inline constexpr uint32_t kPlayHintGiveUpMs = 3000;
inline constexpr int32_t kCursorLiftPixels = 25;
inline constexpr uint32_t kPlayHintNoticeMs = 10000;
// A press that finds no game waits this long for the browser's zoom keys to show it,
// searching every kZoomAskPollMs.
inline constexpr uint32_t kZoomAskWaitMs = 2500;
inline constexpr uint32_t kZoomAskPollMs = 250;

// The period of the play-time limit for a PlayTime value; 0 for "never stop" (6), and
// nothing to change for any other value.
struct PlayTimeLimit {
    bool change = false;
    uint32_t periodMs = 0;  // 0: no limit
};
PlayTimeLimit PlayTimeLimitFor(int playTime);

// Why auto-play stopped.
enum class StopReason { Button, Hold, PlayTimeLimit, EndScreen, GameLost, PlayHint };
const char* StopReasonName(StopReason reason);
// Status line 0 when the page cannot be read at the display's scale in this browser.
std::string DisplayScaleText(const ZoomTending& tending);
// Status line 0 on a scaled display while the browser's zoom waits for the player to ask
// for play: "Display scale 125 %: press AutoPlay to set the page zoom to 80 %".
std::string ZoomOfferText(const ZoomTending& tending);
// Status line 0 when the zoom keys did not make the page readable: "Set the page zoom to
// 80 %: Vardel cannot read the game".
std::string ZoomNeededText(const ZoomTending& tending);
// The page zoom Vardel reads the game at in that browser at that scale, in per cent.
int ZoomPercentNeeded(const ZoomTending& tending);

// Status line 0 texts.
namespace status_texts {
// Followed by ": " and what the system lacks to list its windows, when it says
// (WindowSystem::WindowListMissing).
inline constexpr char kGameNotFound[] = "Game Not Found";
inline constexpr char kSearching[] = "Searching for game area";
inline constexpr char kSearchingZoomReset[] = "searching for game area";
// "Display scale 175 %: Vardel reads the game at 100, 125 or 200 %"
inline constexpr char kDisplayScale[] = "Display scale ";
inline constexpr char kThinking[] = "Thinking...";
inline constexpr char kPlaying[] = "Playing...";
inline constexpr char kMonitoring[] = "Monitoring game...";
// Followed by the title of the top-most window over the game that is not located.
inline constexpr char kCoveredBy[] = "Game covered by ";
// Windows refused to bring the game forward; auto-play goes on once the user does.
inline constexpr char kClickTheGame[] = "Click the game to go on";
// A Play Hint whose press was not made (another window there, or the user's hand).
inline constexpr char kPlayHintPlayedNothing[] = "Play Hint played nothing: press it again";
// The game's monitor shows advanced colour: its pixels are read too pale to find the game.
inline constexpr char kHdrOn[] = "HDR is on for the game's screen: turn it off to play";
// The game's window belongs to a more privileged process, which Windows keeps our clicks from.
inline constexpr char kGameMorePrivileged[] = "The game's browser runs as administrator: no click reaches it";
// The game's program hangs, or its page left several moves unanswered: nothing is pressed.
inline constexpr char kNotAnswering[] = "The game does not answer: Vardel waits for it";
// Auto-play is on while the game is minimised, behind another tab or off its screen: it
// goes on by itself when the game shows again. (A closed game window stops it.)
inline constexpr char kWaitingForGame[] = "Auto-play waits for the game to show again";
}  // namespace status_texts

class MainCycle {
public:
    // What happened, for logs and reports; each hook is optional.
    struct Events {
        std::function<void()> autoPlayStarted;
        std::function<void(StopReason)> autoPlayStopped;
        std::function<void(const CountedEndScreen&)> endScreenCounted;
        // Our own window was moved beside the game: its new outer rectangle, and whether
        // it was collapsed to fit.
        std::function<void(const Rect&, bool collapsed)> windowMovedAside;
        // A press was not made: its screen point and the title of the window there.
        std::function<void(Point screenPoint, const std::string& coverTitle)> pressRefused;
        // A press of AutoPlay, Play Hint or Show Hint found no located game.
        std::function<void()> pressFoundNoGame;
        // The cursor did not reach a press's screen point in time: where it was instead.
        std::function<void(Point screenPoint, Point cursor)> cursorNotArrived;
        // A round of zoom keys went to the browser window named (all sent or not), for the
        // display's scale; and the rounds ran out without the game.
        std::function<void(const ZoomTending&, const std::string& windowName, bool sent)> zoomTended;
        std::function<void(const ZoomTending&)> zoomNeeded;
        // The rest of a move was dropped: the page changed before its press.
        std::function<void(GameScreen::PageChange)> pageChanged;
    };

    // Tells `screen`'s refused presses to the events.
    MainCycle(const Platform& platform, GameScreen& screen, Engine& engine, VardelDisplay& display, CycleWindow& window);
    // Kills every timer of the cycle.
    ~MainCycle();
    MainCycle(const MainCycle&) = delete;
    MainCycle& operator=(const MainCycle&) = delete;

    void SetEvents(Events events) { events_ = std::move(events); }

    // Start-up: the statistics lines, then the monitor tick and the clock enable.
    void Start();

    // Runs the handler of one of the cycle's timers; false for any other id.
    bool OnTimer(uint32_t id);
    void OnAutoPlay();   // the AutoPlay button
    void OnShowHint();   // the Show Hint button (the dialog's default button)
    void OnPlayHint();   // the Play Hint button
    // Starts or stops auto-play; the button, and everything inside the cycle that stops it.
    void ToggleAutoPlay();
    void ArmPlayTimeLimit();
    // Reads the settings file again, as the options dialog's OK asks, and has the engine
    // decide afresh; a stop at the game's end that the play-time limit has set stays pending.
    void ReloadSettings();
    void MonitorStep();
    void AutoPlayStep();

    bool StepReady() const { return stepReady_; }
    bool ClockEnabled() const { return clockEnabled_; }

private:
    void Arm(uint32_t id, uint32_t periodMs);
    void OnMonitorTick();
    void OnAutoPlayTick();
    void OnPlayTimeLimit();
    void OnElapsedClock();
    void OnClockEnable();
    void OnForegroundKeeper();
    void OnShowHintPoll();
    void OnAutoPlayPoll();
    void CheckHoldToStop();
    // Stops auto-play (if it runs) and tells why.
    void StopAutoPlay(StopReason reason);
    void ArmNextAutoPlayTick();
    void CountStatistics(const std::string& state);
    bool DecidedMoveValid() const;
    // Moves our window beside the game window when it overlaps it; true when moved.
    bool MoveOwnWindowAside();
    // The game window's seen area (GameScreen::SeenArea) in screen coordinates, exclusive,
    // within the window's outer rectangle `window`.
    std::optional<Rect> SeenAreaOnScreen(const Rect& window) const;
    // The title of the highest top-most window over the game window; empty when none.
    std::string CoveringWindowTitle() const;
    std::string WindowName(WindowHandle window) const;
    // Asks for the game in front; a refusal is shown until the game is in front.
    void BringGameForward();
    // Windows refused the game the foreground and it is still not in front.
    bool ForegroundRefused();
    // Ends a Play Hint run; one whose press was not made says so for a while.
    void EndPlayHint();
    // The game window's process runs above ours; asked once for each game window.
    bool GameMorePrivileged();
    // A press found no game: the window it points at may get the browser's zoom keys now;
    // true when the game was located within a short wait after them.
    bool LocateAfterZoomAsk();
    // Line 0 while the game is not located in a known window.
    std::string SearchStatus();

    const Platform& platform_;
    GameScreen& screen_;
    Engine& engine_;
    VardelDisplay& display_;
    CycleWindow& window_;
    Events events_;

    bool stepReady_ = true;
    bool clockEnabled_ = false;
    LocalSeconds autoPlayStart_ = 0;
    bool playTimeLimitReached_ = false;
    StopReason pendingStopReason_ = StopReason::Button;
    // Our window was moved aside since the last start of auto-play (or program start): it
    // stays wherever the user puts it until the next start.
    bool movedAside_ = false;
    bool foregroundRefused_ = false;
    // Line 0 shows kPlayHintPlayedNothing instead of the monitor's text until this tick.
    std::optional<uint32_t> playHintNoticeUntil_;
    // The window auto-play last saw the game in: while it exists, auto-play waits for it.
    WindowHandle playingIn_{};
    WindowHandle privilegeAskedFor_{};
    bool gameMorePrivileged_ = false;
};

}  // namespace vardel
