#pragma once
// The whole assistant on the in-memory desktop, against the practice game: the real main
// cycle, location, recognition, engine and move execution on the virtual clock, with the
// headless window and display. It keeps the practice game's own truth from its log and
// tallies every click the assistant makes. Single-threaded and reproducible: the engine's
// decision runs on the UI thread at a fixed virtual delay after it was started, so the
// hand-over happens at the same virtual moment whatever machine runs it.
//
// A session starts with the core's process-wide state at its start values, as a fresh
// process; one session at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/assistant.h"
#include "app/event_log.h"
#include "app/main_cycle.h"
#include "app/process_state.h"
#include "platform/platform.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_settings.h"
#include "platform/template_source.h"
#include "practice/desktop_host.h"
#include "settings/settings.h"
#include "tools/sim/headless_window.h"
#include "ui/display.h"

namespace vardel::simrun {

// What the practice game's log says happened.
struct GameTruth {
    int32_t games = 0;            // end-of-game panels shown
    std::vector<int32_t> scores;  // each game's score
    int32_t tokens = 0;           // tokens shown on every end panel, levels' and games'
    int32_t hiScore = 0;          // the best score shown on any end panel
};

struct ClickTally {
    int64_t clicks = 0;         // primary-button presses the assistant sent
    int64_t outsideGame = 0;    // ... landing in another window than the game's (or none)
};

class SimSession {
    // First of all: the state of program start, but for the settings, which the session's
    // owner has loaded, as the program does at start-up.
    struct ProcessStart {
        ProcessStart() {
            const SettingsValues loaded = userSettings;
            ResetProcessState();
            userSettings = loaded;
        }
    } processStart_;
    // Next, so that they exist before the members whose callbacks fill them.
    GameTruth truth_;
    ClickTally clicks_;
    std::vector<DisplayDrawStep> lastPaint_;
    int64_t paints_ = 0;
    std::function<void(const std::string&)> onGameLog_;

public:
    struct Options {
        uint32_t seed = 1;
        bool chromium = false;
        std::string templateFolder;  // the reference bitmaps, <id>.bmp
        uint32_t thinkMs = 30;       // the virtual time the engine's worker takes for one decision
        practice::Pace pace = practice::Pace::Living;
        // Where to write Vardel.log as the program does (and Vardel.log.1 past its cap);
        // empty: no log. The log's wall time is kLogStartDay plus the virtual time.
        std::string logFolder{};
        // The practice game's art hand (0: its own look); the play is the same in every hand.
        uint32_t artSeed = 0;
        // A set of the player's pictures over the reference bitmaps, read as the program
        // reads its bitmaps/ folder (<id>.bmp files and letters.txt); empty: none.
        std::string setFolder{};
    };
    // 2026-01-05 00:00:00 as seconds since 1601-01-01: a Monday, so a virtual day reads
    // as a day.
    static constexpr LocalSeconds kLogStartDay = 13'412'044'800;
    static constexpr Size kDisplaySize{220, 180};

    explicit SimSession(const Options& options);
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // The program's last start-up step: the headless window is our own, the cycle starts.
    void Start();

    // Runs the UI thread's message loop for `ms` of virtual time, then tallies the clicks.
    void RunFor(uint32_t ms);
    // The user presses a button of the main window: the cursor goes to it, then the command.
    void PressAutoPlay();
    void PressPlayHint();
    void PressShowHint();

    // Called with every line of the practice game's log.
    void OnGameLog(std::function<void(const std::string&)> handler) { onGameLog_ = std::move(handler); }
    // The cycle's events go to `events` and, with a log folder, to the log as well.
    void SetCycleEvents(MainCycle::Events events);

    sim::SimClock clock;
    sim::SimDesktop desktop;
    sim::SimSettings settings;
    CrtRandom random;

private:
    std::unique_ptr<TemplateSource> referenceBitmaps_;  // beneath the set's pictures, when there is a set

public:
    std::unique_ptr<TemplateSource> templates;

private:
    // With a log folder: Vardel.log (null without).
    std::unique_ptr<EventLog> log_;

public:
    practice::DesktopHost game;
    HeadlessWindow window;
    // The assistant on the sim adapters, the headless window and the log.
    Assistant assistant;

    const GameTruth& Truth() const { return truth_; }
    const ClickTally& Clicks() const { return clicks_; }
    // The steps of the display's last paint, and how many paints there were.
    const std::vector<DisplayDrawStep>& LastPaint() const { return lastPaint_; }
    int64_t Paints() const { return paints_; }

private:
    void ReadGameLog(const std::string& line);
    void TallyClicks();
    void PressButton(SkinButton button);
};

}  // namespace vardel::simrun
