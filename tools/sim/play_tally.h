#pragma once
// What a player achieved, read from the practice game's log lines: levels won and lost,
// each finished game's score and tokens, suns collected, and how often the player
// clicked while on a lawn.

#include <cstdint>
#include <string>
#include <vector>

namespace vardel::simrun {

class PlayTally {
public:
    // One JSON line of the practice game's log.
    void Read(const std::string& line);

    int32_t levelsWon = 0;
    int32_t levelsLost = 0;
    int32_t sunsCollected = 0;
    std::vector<int32_t> scores;  // of each finished game, from its end panel
    std::vector<int32_t> tokens;  // likewise

    int32_t Games() const { return static_cast<int32_t>(scores.size()); }
    // Clicks on a lawn, and the milliseconds spent on lawns.
    int64_t LawnClicks() const { return lawnClicks_; }
    int64_t LawnMs() const { return lawnMs_; }

private:
    int64_t lawnClicks_ = 0;
    int64_t lawnMs_ = 0;
    int64_t lawnSince_ = -1;  // when the current lawn began; -1 when not on one
};

}  // namespace vardel::simrun
