#include "app/cycle_state.h"

namespace vardel {

bool autoPlay = false;
bool playHintMode = false;
uint32_t playHintTick = 0;
Point holdPos{};
uint32_t holdTick = 0;
bool holdSeenDown = false;
bool foregroundPending = false;

}  // namespace vardel
