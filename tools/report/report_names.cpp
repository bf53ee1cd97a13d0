/*
 * Keeps the page's words and colours in two tables, one indexed by Activity and one searched by
 * the logged stop reason. A reason missing from its table still gets a text and a colour. Nothing
 * is escaped for HTML here; that is left to the callers.
 */
#include "tools/report/report_names.h"

#include <array>

#include "app/event_log.h"
#include "app/main_cycle.h"

namespace vardel::report {
namespace {

// Its table is indexed by the enum's value, so a new Activity needs its row at the same position
// and a higher kActivityCount.
struct ActivityLook {
    const char* name;
    const char* colour;
};

// In the order of Activity.
constexpr std::array<ActivityLook, kActivityCount> kActivities{{
    {"playing (auto-play)", "#2e8b57"},
    {"monitoring", "#8fd0a8"},
    {"searching for the game area", "#f0c419"},
    {"game not found", "#d9534f"},
    {"game covered by a window", "#9b59b6"},
    {"other status", "#b0b0b0"},
}};

struct StopLook {
    std::string reason;
    const char* meaning;
    const char* colour;
};

// Built on the first call and kept until the program ends, so pointers to its rows stay valid.
// Play Hint has no row because Builder::Close makes no session of it.
const std::array<StopLook, 7>& Stops() {
    static const std::array<StopLook, 7> stops{{
        {StopReasonName(StopReason::Button), "AutoPlay pressed", "#4a90d9"},
        {StopReasonName(StopReason::Hold), "mouse held still for 3 s", "#f39c12"},
        {StopReasonName(StopReason::PlayTimeLimit), "play-time limit reached", "#8e44ad"},
        {StopReasonName(StopReason::EndScreen), "game ended (\"Always play again\" off)", "#2e8b57"},
        {StopReasonName(StopReason::GameLost), "game window lost", "#d9534f"},
        {"exit", "program closed", "#7f8c8d"},
        {"", "not stopped where the log ends", "#c8c8c8"},
    }};
    return stops;
}

const StopLook* FindStop(const std::string& reason) {
    for (const StopLook& stop : Stops()) {
        if (stop.reason == reason) return &stop;
    }
    return nullptr;
}

}  // namespace

const char* ActivityName(Activity activity) { return kActivities[static_cast<size_t>(activity)].name; }
const char* ActivityColour(Activity activity) { return kActivities[static_cast<size_t>(activity)].colour; }

// Returns a string, not a pointer, because the fallback is the caller's own text.
std::string StopMeaning(const std::string& reason) {
    const StopLook* stop = FindStop(reason);
    return stop ? stop->meaning : reason;
}

const char* StopColour(const std::string& reason) {
    const StopLook* stop = FindStop(reason);
    return stop ? stop->colour : "#555555";
}

// LocalMs counts milliseconds; the division drops the part below a second.
std::string ClockTime(LocalMs at) { return FormatLocalTime(at / 1000); }

}  // namespace vardel::report
