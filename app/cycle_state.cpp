#include "app/cycle_state.h"

namespace vardel {

bool autoPlay = false;
bool playHintMode = false;

}  // namespace vardel
