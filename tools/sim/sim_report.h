#pragma once
// What a headless run tells: each change of the status line and each counted game as it
// happens, with its virtual time, and at the end the panel's statistics beside the
// practice game's own truth, as text and as one JSON object.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/sim_session.h"

namespace vardel::simrun {

// Virtual milliseconds as "H:MM:SS.mmm".
std::string FormatVirtualTime(uint64_t ms);

class RunReport {
public:
    // Hooks itself into the session's window and cycle events.
    RunReport(SimSession& session, std::ostream& out);

    void PrintSummary(double wallSeconds) const;
    // A line with the games so far and the resident memory (-1: unknown).
    void Progress(long residentKilobytes) const;
    // Where the panel's statistics differ from the practice log, or clicks left the game
    // window; empty when they agree.
    std::string Difference() const;
    nlohmann::json Json(double wallSeconds) const;

    struct Stop {
        uint64_t second;
        StopReason reason;
    };
    const std::vector<Stop>& Stops() const { return stops_; }

private:
    void Line(const std::string& text) const;

    SimSession& session_;
    std::ostream& out_;
    std::vector<Stop> stops_;
};

}  // namespace vardel::simrun
