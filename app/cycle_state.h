#pragma once
// Process-wide state of the main cycle; move execution is handed the first two
// (PlaySwitches). UI thread only.

#include <cstdint>

#include "image/types.h"

namespace vardel {

extern bool autoPlay;           // auto-play is running
extern bool playHintMode;       // the running auto-play was started by Play Hint and ends after one move
extern uint32_t playHintTick;   // tick count when Play Hint was pressed
extern Point holdPos;           // screen point where the current primary-button hold was last seen to start
extern uint32_t holdTick;       // tick count when holdPos was last reset
extern bool holdSeenDown;       // the previous auto-play tick saw the primary button down
extern bool foregroundPending;  // the game window was behind other windows at the previous foreground check

}  // namespace vardel
