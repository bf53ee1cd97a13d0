#pragma once
// Every process-wide value of the assistant at once.

namespace vardel {

// Writes every process-wide state struct back to its value of program start: the
// location, recognition, engine, hand-over, cycle, statistics, display and settings
// state. So every session of the whole assistant that one process runs after another
// (tests, benchmarks, the sim's games) starts as a fresh process would; call it when no
// decision worker runs.
void ResetProcessState();

}  // namespace vardel
