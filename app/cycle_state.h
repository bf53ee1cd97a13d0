#pragma once
// Process-wide state of the main cycle; move execution is handed the first two
// (PlaySwitches). UI thread only. Written by the main cycle (app/main_cycle.cpp).

#include <cstdint>

#include "image/types.h"

namespace vardel {

struct CycleState {
    bool autoPlay = false;           // auto-play is running
    bool playHintMode = false;       // the running auto-play was started by Play Hint and ends after one move
    uint32_t playHintTick = 0;       // tick count when Play Hint was pressed
    Point holdPos{};                 // screen point where the current primary-button hold was last seen to start
    uint32_t holdTick = 0;           // tick count when holdPos was last reset
    bool holdSeenDown = false;       // the previous auto-play tick saw the primary button down
    bool foregroundPending = false;  // the game window was behind other windows at the previous foreground check
};
extern CycleState cycleState;

}  // namespace vardel
