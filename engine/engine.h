#pragma once
// The decision engine: turns the screen-state string and the object records into the
// next action list. Buttons are answered at once on the UI thread; a move among the
// records is chosen on a worker thread, one at a time, and handed back through
// engineBusy / decidedMove / decidedSource (engine/hand_over.h).

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/hand_over.h"
#include "engine/engine_state.h"
#include "engine/main_type.h"
#include "platform/random_source.h"

namespace vardel {

// Codes 0..16 click inside that region of the screen; 17 plays decidedSource then
// decidedMove.
using ActionList = std::vector<int32_t>;
inline constexpr int32_t kPlayDecidedMove = 17;

// True when the arrays differ in length or in any record's sunPoint.
bool BoardChanged(const std::vector<mainType>& a, const std::vector<mainType>& b);

class Engine {
public:
    // Starts a thread running the given work; throws std::system_error when it cannot.
    using WorkerLauncher = std::function<std::thread(std::function<void()>)>;
    static std::thread LaunchThread(std::function<void()> work) { return std::thread(std::move(work)); }

    explicit Engine(RandomSource& random, WorkerLauncher launcher = LaunchThread);
    // Waits for a decision still running, so the worker never outlives what it reads.
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // UI thread. Never waits for the worker. `decisionPending` tells whether the answer
    // is a decision that a worker is still making (started now or earlier), in which case
    // the list is empty and the move comes through engineBusy; the caller must not read
    // engineBusy again to learn this, as the worker may finish in between. Writes
    // engineState (the worker's input, the snapshots, the two flags it consumes) and
    // handOver.
    ActionList PlanActions(const std::string& state, bool& decisionPending);
    ActionList PlanActions(const std::string& state);
    // The last decision was made for this screen: a move decided for another screen is not
    // to be played on this one. Compared is what the decision depends on, the positions of
    // the buttons (which the engine answers instead of a move) and of the seed panel (which
    // makes the records a seed choice); the lawn's marks (positions 14 and 15), which an
    // animation may change between the decision and the move, are not.
    bool DecidedFor(const std::string& state) const;
    // Worker thread: the choice among workRecords; may also set decidedSource.
    Point Decide();

private:
    // False when the worker could not be started.
    bool StartDecision();

    RandomSource& random_;
    WorkerLauncher launcher_;
    std::thread worker_;
};

// The worker's entry point: decides, publishes decidedMove, clears engineBusy.
int EngineThreadMain(Engine& engine);

}  // namespace vardel
