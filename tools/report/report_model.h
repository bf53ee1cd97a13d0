#pragma once
// The figures of a Vardel.log: program runs, games, auto-play sessions and why each
// stopped, what line 0 of the panel said and for how long, clicks and the presses that did
// not land. Portable; built from the records of log_records.h. Times are LocalMs.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/report/log_records.h"

namespace vardel::report {

// What the program was doing, from line 0 of its panel and the auto-play switch.
enum class Activity {
    Playing,     // the game found, auto-play on ("Playing...", "Thinking...")
    Monitoring,  // the game found, auto-play off ("Monitoring game...", "Thinking...")
    Searching,   // a window chosen, the game not yet located ("Searching for game area")
    NotFound,    // no window to search ("Game Not Found")
    Covered,     // "Game covered by <title>"
    Other,       // any other text
};
inline constexpr int kActivityCount = 6;

struct Span {
    LocalMs from = 0;
    LocalMs to = 0;
    int run = 0;  // the program run it lies in (an index of Report::runs); runs are in the log's order
    LocalMs Length() const { return to - from; }
};

struct Run : Span {
    std::string version;  // from its "start" record; empty when the run's start was not in the log
    bool exited = false;  // its last record is "exit"
};

struct Game {
    LocalMs at = 0;
    int run = 0;
    int64_t score = 0;
    int64_t tokens = 0;
};

// Tokens won on one end panel (a level's or a game's), for the running total.
struct TokenGain {
    LocalMs at = 0;
    int run = 0;
    int64_t tokens = 0;
};

struct AutoPlaySession : Span {
    // The logged reason (StopReasonName), "exit" when the program ended first, empty
    // when the log ends with auto-play on.
    std::string reason;
    int32_t games = 0;
    int64_t clicks = 0;
};

struct ActivitySpan : Span {
    Activity activity = Activity::Other;
};

// The presses of one minute, made or refused, and how many of them did not land: a press
// outside the game window, or one refused because another window showed at its point.
struct PressMinute {
    LocalMs minute = 0;  // its start
    int run = 0;
    int64_t presses = 0;
    int64_t missed = 0;
};

// A window in front of the game: how long it covered it, and how many presses it refused.
struct Cover {
    std::string title;
    LocalMs coveredMs = 0;
    int64_t refusedPresses = 0;
};

struct Failure {
    LocalMs at = 0;
    std::string what;
};

struct Report {
    std::vector<std::string> files;
    std::vector<BrokenLine> broken;
    std::vector<Run> runs;
    std::vector<Game> games;          // finished games, in time order
    std::vector<TokenGain> tokenGains;
    std::vector<AutoPlaySession> autoPlay;  // Play Hint's single moves are not sessions
    int64_t playHints = 0;
    std::vector<ActivitySpan> activity;  // adjacent spans of one activity are joined
    std::array<LocalMs, kActivityCount> activityMs{};
    int64_t clicks = 0;
    int64_t clicksOutsideGame = 0;
    int64_t pressesRefused = 0;
    std::vector<PressMinute> pressMinutes;  // minutes with a press, by run, in time order within one
    std::vector<Cover> covers;              // longest cover first
    std::vector<Failure> failures;
    int64_t bestScore = 0;  // of any end panel, as the panel's HiScore

    int64_t Tokens() const;       // of every end panel
    LocalMs RunningMs() const;    // the runs' lengths
    LocalMs AutoPlayMs() const;   // the sessions' lengths
    // Tokens per hour of `ms`; 0 for no time.
    double TokensPerHour(LocalMs ms) const;
    // Clicks per minute of auto-play, all of them counted; 0 without auto-play.
    double ClicksPerMinute() const;
};

Report BuildReport(const LogRecords& log);

// "N broken lines skipped: FILE lines A, B, ...; FILE line C" (at most 50 numbers, then
// "and N more"); empty when there are none.
std::string DescribeBrokenLines(const std::vector<BrokenLine>& broken);

// "2 h 05 min", "8 min 03 s", "45 s".
std::string FormatDuration(LocalMs ms);

}  // namespace vardel::report
