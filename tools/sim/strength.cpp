/*
 * Plays games for three players and averages their results. The assistant's games all come first,
 * because the time between its clicks on lawns sets the pace of the random clicker. Each game
 * yields a PlayTally, which Add folds into the player's running summary, and the summaries can
 * then be printed as a table or given as JSON.
 */
#include "tools/sim/strength.h"

#include <cstdio>

#include "settings/settings.h"
#include "tools/sim/baseline_player.h"
#include "tools/sim/sim_session.h"

namespace vardel::simrun {
namespace {

constexpr uint32_t kSliceMs = 500;
// 30 minutes of virtual time, at most 3600 slices. A game still unfinished then adds its levels
// and suns to the summary, but no game, score or tokens.
constexpr uint64_t kGameLimitMs = 1'800'000;

PlayTally PlayAssistantGame(uint32_t seed, const std::string& templateFolder) {
    // Declared before the session, so that it outlives the handler that writes to it.
    PlayTally tally;
    SimSession session(SimSession::Options{seed, false, templateFolder, 30});
    session.OnGameLog([&tally](const std::string& line) { tally.Read(line); });
    session.Start();
    bool pressed = false;
    while (tally.Games() == 0 && session.clock.Elapsed() < kGameLimitMs) {
        session.RunFor(kSliceMs);
        // Auto-play is pressed once, at the end of the first slice that finds the game area
        // located.
        if (!pressed && session.assistant.screen.IsAreaLocated()) {
            session.PressAutoPlay();
            pressed = true;
        }
    }
    return tally;
}

std::string Mean(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

void PlayerSummary::Add(const PlayTally& tally) {
    const double before = games;
    games += tally.Games();
    levelsWon += tally.levelsWon;
    levelsLost += tally.levelsLost;
    sunsCollected += tally.sunsCollected;
    // Turns the old means back into sums: 2 games with mean 100 and a new score of 160 give (200 +
    // 160) / 3 = 120.
    double score = meanScore * before, tokens = meanTokens * before;
    for (int32_t s : tally.scores) score += s;
    for (int32_t t : tally.tokens) tokens += t;
    meanScore = games > 0 ? score / games : 0;
    meanTokens = games > 0 ? tokens / games : 0;
}

double PlayerSummary::WonShare() const {
    const int32_t played = levelsWon + levelsLost;
    return played > 0 ? static_cast<double>(levelsWon) / played : 0;
}

nlohmann::json PlayerSummary::Json() const {
    return nlohmann::json{{"games", games},           {"levelsWon", levelsWon},   {"levelsLost", levelsLost},
                          {"meanScore", meanScore},   {"meanTokens", meanTokens}, {"sunsCollected", sunsCollected}};
}

void Comparison::PrintTable(std::ostream& out) const {
    out << "| Player | Games | Levels won | Levels lost | Won | Mean score | Mean tokens | Suns collected |\n";
    out << "|---|---|---|---|---|---|---|---|\n";
    for (const PlayerSummary* p : {&assistant, &idle, &random}) {
        // Adding 0.5 rounds the share to the nearest percent: 2 won of 3 gives 66.7 + 0.5, cut to
        // 67.
        out << "| " << p->player << " | " << p->games << " | " << p->levelsWon << " | " << p->levelsLost << " | "
            << static_cast<int>(p->WonShare() * 100.0 + 0.5) << " % | " << Mean(p->meanScore) << " | "
            << Mean(p->meanTokens) << " | " << p->sunsCollected << " |\n";
    }
}

nlohmann::json Comparison::Json() const {
    return nlohmann::json{{"assistant", assistant.Json()}, {"idle", idle.Json()}, {"random", random.Json()},
                          {"randomClickEveryMs", randomClickEveryMs}};
}

Comparison ComparePlayers(int32_t games, uint32_t firstSeed, const std::string& templateFolder) {
    Comparison result;
    int64_t lawnClicks = 0, lawnMs = 0;
    for (int32_t i = 0; i < games; ++i) {
        const PlayTally tally = PlayAssistantGame(firstSeed + static_cast<uint32_t>(i), templateFolder);
        result.assistant.Add(tally);
        lawnClicks += tally.LawnClicks();
        lawnMs += tally.LawnMs();
    }
    // 90'000 ms on lawns with 60 clicks gives a click every 1500 ms; without clicks the play speed
    // setting decides, which also avoids a division by zero.
    result.randomClickEveryMs = lawnClicks > 0 ? static_cast<uint32_t>(lawnMs / lawnClicks)
                                               : static_cast<uint32_t>(userSettings.playSpeed * kPlaySpeedUnitMs);
    for (int32_t i = 0; i < games; ++i) {
        const uint32_t seed = firstSeed + static_cast<uint32_t>(i);
        result.idle.Add(PlayBaselineGame(BaselineGame{seed, Baseline::Idle}));
        result.random.Add(PlayBaselineGame(BaselineGame{seed, Baseline::Random, result.randomClickEveryMs}));
    }
    return result;
}

}  // namespace vardel::simrun
