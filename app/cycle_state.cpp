#include "app/cycle_state.h"

namespace vardel {

CycleState cycleState;

}  // namespace vardel
