#include "locate/location_state.h"

namespace vardel {

LocationState locationState;

}  // namespace vardel
