#pragma once
// The players the assistant is measured against, on the living practice game without
// any window: idle never clicks on a lawn, random clicks anywhere in the page at a given
// pace while a lawn shows. Both get through the other screens, the lawn's pause dialog
// and its award by a scripted hand, so that they play the same levels the assistant
// plays. Deterministic for a seed.

#include <cstdint>

#include "tools/sim/play_tally.h"

namespace vardel::simrun {

enum class Baseline { Idle, Random };

struct BaselineGame {
    uint32_t seed = 1;
    Baseline player = Baseline::Idle;
    uint32_t clickEveryMs = 301;  // random: the pace of its clicks on a lawn
    uint64_t limitMs = 1'800'000;  // gives up after this much game time
};

// Plays from the title until the first game has ended (or the limit).
PlayTally PlayBaselineGame(const BaselineGame& game);

}  // namespace vardel::simrun
