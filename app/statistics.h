#pragma once
// The statistics of the status panel: finished games, best score and tokens won since
// program start, counted from the screen-state string, and the elapsed auto-play time.
// Memory only; UI thread only.

#include <cstdint>
#include <string>

#include "app/cycle_window.h"
#include "locate/game_screen.h"

namespace vardel {

// The counters since program start; written by UpdateStatistics only.
struct Statistics {
    int32_t games = 0;
    int32_t hiScore = 0;
    int32_t tokens = 0;          // saturates at the largest int32_t
    bool endScreenArmed = true;  // the next end-of-game screen may be counted
};
extern Statistics statistics;

inline constexpr int kStatusLine = 0;
inline constexpr int kElapsedLine = 1;
inline constexpr int kGamesLine = 2;
inline constexpr int kHiScoreLine = 3;
inline constexpr int kTokensLine = 4;
inline constexpr size_t kEndPanelPosition = 8;

// What one counted end-of-game screen read: its score and tokens (0 when unreadable),
// and whether it was a finished game or only a level's end.
struct CountedEndScreen {
    bool finishedGame = false;
    int32_t score = 0;
    int32_t tokens = 0;
};

// Counts a newly seen end-of-game screen once, reads its numbers and rewrites lines 2 to
// 4; re-arms when a classification with the game in front does not show it. True (and
// `counted` filled) when this call counted one.
bool UpdateStatistics(const std::string& state, GameScreen& screen, CycleWindow& window, CountedEndScreen& counted);
// Lines 2 to 4 from the counters.
void WriteStatisticsLines(CycleWindow& window);
// A span of seconds as a time of day, "%H:%M:%S": hours wrap at 24, a negative span
// (the wall clock set back) shows as 00:00:00.
std::string FormatElapsed(int64_t seconds);

}  // namespace vardel
