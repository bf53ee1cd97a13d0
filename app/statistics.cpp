#include "app/statistics.h"

#include <cstdio>
#include <limits>

#include "locate/game_area.h"

namespace vardel {

Statistics statistics;

namespace {

std::string Counter(const char* label, int32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%s: %d", label, static_cast<int>(value));
    return text;
}

}  // namespace

void WriteStatisticsLines(CycleWindow& window) {
    window.SetPanelText(kGamesLine, Counter("Games", statistics.games));
    window.SetPanelText(kHiScoreLine, Counter("HiScore", statistics.hiScore));
    window.SetPanelText(kTokensLine, Counter("Tokens", statistics.tokens));
}

bool UpdateStatistics(const std::string& state, GameScreen& screen, CycleWindow& window, CountedEndScreen& counted) {
    if (state.size() <= kEndPanelPosition || state[kEndPanelPosition] != 'X') {
        if (screen.IsGameForeground()) statistics.endScreenArmed = true;
        return false;
    }
    if (!statistics.endScreenArmed) return false;
    statistics.endScreenArmed = false;
    // The end of a level shows its panel in the left third; it pays tokens but does not
    // finish a game.
    counted.finishedGame = !locationState.frameAnchorInLeftThird;
    if (counted.finishedGame) ++statistics.games;
    const int32_t readTokens = screen.ReadEndTokens();
    const int32_t readScore = screen.ReadEndScore();
    counted.tokens = readTokens < 0 ? 0 : readTokens;
    counted.score = readScore < 0 ? 0 : readScore;
    if (counted.score > statistics.hiScore) statistics.hiScore = counted.score;
    // Stops at the largest count rather than overflow; the log and the line show it as is.
    statistics.tokens = statistics.tokens > std::numeric_limits<int32_t>::max() - counted.tokens ? std::numeric_limits<int32_t>::max()
                                                                           : statistics.tokens + counted.tokens;
    WriteStatisticsLines(window);
    return true;
}

std::string FormatElapsed(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const int64_t ofDay = seconds % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60),
                  static_cast<int>(ofDay % 60));
    return text;
}

}  // namespace vardel
