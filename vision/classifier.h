#pragma once
// The screen-state classifier's blank result; what it leaves for the rest of the program
// is in recognitionState (vision/recognition_state.h).

#include <array>
#include <string>

#include "vision/recognition_state.h"

namespace vardel {

// 18 dots: nothing recognised.
extern const std::string blankScreenFlags;

}  // namespace vardel
