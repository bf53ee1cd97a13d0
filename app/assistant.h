#pragma once
// The assistant assembled: the ports it works through (its own presses logged), the
// engine, the game screen, the display and the main cycle, wired to Vardel.log, to the
// saver of what Vardel sees and to its owner's window. Every program that runs the
// assistant builds it here, in one order, with one start-up and one shut-down: the
// Windows main dialog, the Linux main window, the headless session and the auto-play
// tool. What differs comes from the owner: the platform's ports, the window side of the
// cycle, the log and where a program's files are. UI thread only.
//
// Start-up. A program, its window made but not shown yet, calls LoadAtStart, shows its
// window, then Start. A headless run, whose owner sets the settings and seeds the random
// choices itself, calls StartLog (when it keeps a log) and Start.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/cycle_window.h"
#include "app/diagnostics_saver.h"
#include "app/event_log.h"
#include "app/event_log_wiring.h"
#include "app/logged_input.h"
#include "app/main_cycle.h"
#include "app/program_templates.h"
#include "engine/engine.h"
#include "locate/game_screen.h"
#include "platform/platform.h"
#include "ui/display.h"

namespace vardel {

class Assistant {
public:
    // Where a program keeps its files.
    struct ProgramFiles {
        // The folder whose bitmaps/ holds the user's replacement reference bitmaps, read
        // when the assistant is built.
        std::string bitmapsParent;
        // The folder the folders of what Vardel sees go into.
        std::filesystem::path diagnosticsParent;
        // The facts of the machine those folders record.
        DiagnosticsSaver::FactsSource facts;
    };
    struct Options {
        // Vardel.log, which then hears the cycle's events, each change of line 0 and every
        // press the assistant makes; null: no log. Must outlive the assistant.
        EventLog* log = nullptr;
        // A program's files: the replacement bitmaps and the saver of what Vardel sees.
        // Only with a log, which they report to.
        std::optional<ProgramFiles> files{};
        // The display asks for a paint of its panel; empty: nothing is asked.
        std::function<void()> repaint{};
        // How the engine runs a decision: on a thread of its own unless told otherwise.
        Engine::WorkerLauncher launcher = Engine::LaunchThread;
    };

    // `platform`: the platform's own ports (its input not logged, its built-in reference
    // bitmaps). `platform`'s adapters and `window` must outlive the assistant.
    Assistant(const Platform& platform, CycleWindow& window, Options options);
    // Shut-down: the log's exit line (once its start line was written), location no
    // longer knowing our window, then the members in reverse: the cycle's timers killed,
    // the display, the game screen (freeing the window capture), the engine (waiting for a
    // decision still running, a few milliseconds at most).
    ~Assistant();
    Assistant(const Assistant&) = delete;
    Assistant& operator=(const Assistant&) = delete;

    // A program's start-up before its window shows: the screen string at its start value,
    // the random choices seeded from the time of day, the settings read from the settings
    // file, then StartLog(folders).
    void LoadAtStart(const LoggedFolders& folders);
    // The log's start line (the settings as they are now, the replaced reference bitmaps,
    // `folders`), then each refused replacement bitmap, the first also as a notice in
    // line 0. Nothing without a log.
    void StartLog(const LoggedFolders& folders = {});
    // Start-up's last step, the window shown: location never takes `ownWindow` (null for
    // none) for the game, and the cycle starts.
    void Start(WindowHandle ownWindow);

    // The cycle's events go to the log and the saver of what Vardel sees (a press that
    // finds no game) when there are, then to `events`.
    void SetEvents(MainCycle::Events events);
    // "Save what Vardel sees": writes a folder now. Only with a program's files.
    void SaveDiagnostics();

private:
    EventLog* log_;
    std::unique_ptr<StatusLoggingWindow> loggedWindow_;  // with a log
    std::unique_ptr<ProgramTemplates> templates_;        // with a program's files
    std::unique_ptr<LoggedInputDevice> loggedInput_;     // with a log

public:
    // The ports the assistant works through: the platform's, with the input logged and
    // the replaced reference bitmaps when there are.
    const Platform ports;
    Engine engine;
    GameScreen screen;
    VardelDisplay display;
    MainCycle cycle;

private:
    std::unique_ptr<DiagnosticsSaver> diagnostics_;  // with a program's files
    WindowHandle ownWindow_{};
    bool logStarted_ = false;
};

}  // namespace vardel
