/*
 * Assigns a freshly constructed value to each global state struct, so the structs' own defaults
 * are the start values. A further process-wide struct needs its line here, or its values carry
 * over.
 */
#include "app/process_state.h"

#include "app/cycle_state.h"
#include "app/statistics.h"
#include "engine/engine_state.h"
#include "engine/hand_over.h"
#include "locate/location_state.h"
#include "settings/settings.h"
#include "ui/display.h"
#include "vision/recognition_state.h"

namespace vardel {

void ResetProcessState() {
    locationState = LocationState();
    recognitionState = RecognitionState();
    engineState = EngineState();
    handOver = HandOver();
    cycleState = CycleState();
    statistics = Statistics();
    displayState = DisplayState();
    userSettings = SettingsValues();
}

}  // namespace vardel
