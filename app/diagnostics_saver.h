#pragma once
// When the diagnostics folder is written: on the player's command ("Save what Vardel
// sees"), and by itself the first time in a program start that a press of AutoPlay, Play
// Hint or Show Hint finds no located game. Each save says where in line 0 (a notice) and
// in the log. UI thread only.

#include <filesystem>
#include <functional>

#include "app/diagnostics.h"
#include "app/event_log.h"
#include "app/event_log_wiring.h"

namespace vardel {

class DiagnosticsSaver {
public:
    using FactsSource = std::function<DiagnosticsFacts()>;

    // The folders go inside `parent` (the program's folder). Every reference must outlive
    // this object.
    DiagnosticsSaver(const Platform& platform, GameScreen& screen, EventLog& log, StatusLoggingWindow& window,
                     std::filesystem::path parent, FactsSource facts);

    // Writes a folder now.
    void Save();
    // A press found no located game: writes a folder the first time only, and logs the
    // press either way.
    void OnPressFoundNoGame();

private:
    const Platform& platform_;
    GameScreen& screen_;
    EventLog& log_;
    StatusLoggingWindow& window_;
    std::filesystem::path parent_;
    FactsSource facts_;
    bool savedAfterPress_ = false;
};

}  // namespace vardel
