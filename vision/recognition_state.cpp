/*
 * Defines the single process-wide recognition state, which starts with its resting values.
 */
#include "vision/recognition_state.h"

namespace vardel {

RecognitionState recognitionState;

}  // namespace vardel
