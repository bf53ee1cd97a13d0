#pragma once
// How well the assistant plays the living practice game, against idle and a random
// clicker: each plays one game from the title on each of the same seeds, and the table
// tells levels won and lost, the mean score and tokens of the games' end panels and the
// suns collected.

#include <cstdint>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/sim/play_tally.h"

namespace vardel::simrun {

struct PlayerSummary {
    std::string player;
    int32_t games = 0;
    int32_t levelsWon = 0;
    int32_t levelsLost = 0;
    double meanScore = 0;
    double meanTokens = 0;
    int32_t sunsCollected = 0;

    void Add(const PlayTally& tally);
    double WonShare() const;  // levels won of levels played, 0..1
    nlohmann::json Json() const;
};

struct Comparison {
    PlayerSummary assistant{"assistant"};
    PlayerSummary idle{"idle"};
    PlayerSummary random{"random"};
    uint32_t randomClickEveryMs = 0;  // the random clicker's pace: the assistant's own on lawns

    // A Markdown table, one row a player.
    void PrintTable(std::ostream& out) const;
    nlohmann::json Json() const;
};

// Plays `games` seeds from `firstSeed` on with each player; the assistant with the
// reference bitmaps in `templateFolder`, at the current play speed.
Comparison ComparePlayers(int32_t games, uint32_t firstSeed, const std::string& templateFolder);

}  // namespace vardel::simrun
