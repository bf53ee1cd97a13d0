/*
 * Counts what happened in a practice game from its log lines, fed one by one in order; the time on
 * lawns is the one figure that spans two lines.
 */
#include "tools/sim/play_tally.h"

#include <nlohmann/json.hpp>

namespace vardel::simrun {

void PlayTally::Read(const std::string& line) {
    const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_discarded()) return;
    const std::string event = e.value("event", "");
    const int64_t t = e.value("t", int64_t{0});
    if (event == "level-won") ++levelsWon;
    else if (event == "level-lost") ++levelsLost;
    else if (event == "sun-collected") ++sunsCollected;
    else if (event == "click" && e.value("screen", "") == "lawn") ++lawnClicks_;
    else if (event == "panel" && e.value("screen", "") == "game-end") {
        scores.push_back(e.value("score", 0));
        tokens.push_back(e.value("tokens", 0));
    } else if (event == "screen") {
        // A lawn at t 1000 followed by another screen at 4500 adds 3500 ms; a lawn still open has
        // added nothing yet.
        if (lawnSince_ >= 0) lawnMs_ += t - lawnSince_;
        lawnSince_ = e.value("screen", "") == "lawn" ? t : -1;
    }
}

}  // namespace vardel::simrun
