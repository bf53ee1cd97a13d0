#pragma once
// The decision engine's process-wide records. UI thread, but for the worker's input, which
// the worker reads while handOver.engineBusy is set (engine/hand_over.h).

#include <string>
#include <vector>

#include "engine/main_type.h"

namespace vardel {

struct EngineState {
    // The records of the latest classification; refilled on the UI thread by the detectors.
    std::vector<mainType> objectRecords;
    // Worker input and the snapshots of the last decision.
    std::vector<mainType> workRecords;
    Point workDropPoint{};
    std::vector<mainType> thoughtRecords;
    std::string currentState;
    std::string thoughtState;
    // UI-thread flags that force a new decision; consumed by the next PlanActions.
    bool rethinkRequested = false;
    bool settingsChanged = false;
};
extern EngineState engineState;

}  // namespace vardel
