#include "engine/engine.h"

#include <system_error>
#include <utility>

#include "locate/location_state.h"
#include "settings/settings.h"

namespace vardel {

EngineState engineState;
HandOver handOver;

void ResetMove() {
    handOver.decidedMove.Store(kAbsentPoint);
    handOver.decidedSource.Store(kAbsentPoint);
}

bool BoardChanged(const std::vector<mainType>& a, const std::vector<mainType>& b) {
    if (a.size() != b.size()) return true;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].sunPoint == b[i].sunPoint)) return true;
    }
    return false;
}

namespace {

constexpr int kLastButtonPosition = 8;
constexpr size_t kStoneLetters = 9;
constexpr size_t kStoneEdge = 10;
constexpr size_t kCrossedBlade = 16;
constexpr size_t kYellowGlyph = 14;
constexpr size_t kRedGreenPatch = 15;

bool Flag(const std::string& state, size_t position) { return position < state.size() && state[position] == 'X'; }

}  // namespace

Engine::Engine(RandomSource& random, WorkerLauncher launcher) : random_(random), launcher_(std::move(launcher)) {
    ResetMove();
}

Engine::~Engine() {
    if (worker_.joinable()) worker_.join();
}

ActionList Engine::PlanActions(const std::string& state) {
    bool decisionPending = false;
    return PlanActions(state, decisionPending);
}

bool Engine::DecidedFor(const std::string& state) const {
    if (engineState.thoughtState.size() != state.size()) return false;
    for (size_t position = 0; position < state.size(); ++position) {
        const bool lawnMark = position == kYellowGlyph || position == kRedGreenPatch;
        if (!lawnMark && engineState.thoughtState[position] != state[position]) return false;
    }
    return true;
}

ActionList Engine::PlanActions(const std::string& state, bool& decisionPending) {
    decisionPending = false;
    // One reading for the whole call: a worker that finishes meanwhile is seen next time.
    const bool busy = handOver.engineBusy.load(std::memory_order_acquire);
    if (!busy) {
        engineState.workRecords = engineState.objectRecords;
        engineState.workDropPoint = locationState.dropPoint;
        engineState.currentState = state;
    }

    bool changed = engineState.thoughtState != engineState.currentState;
    changed |= BoardChanged(engineState.workRecords, engineState.thoughtRecords);
    changed |= std::exchange(engineState.settingsChanged, false);
    changed |= std::exchange(engineState.rethinkRequested, false);

    for (int i = 0; i <= kLastButtonPosition; ++i) {
        if (Flag(state, static_cast<size_t>(i))) {
            engineState.thoughtState.clear();  // the next board state always starts a decision
            ResetMove();
            return {i};
        }
    }
    if (Flag(state, kStoneEdge) && userSettings.adventure) return {static_cast<int32_t>(kStoneEdge)};
    if (Flag(state, kStoneLetters) && !userSettings.adventure) return {static_cast<int32_t>(kStoneLetters)};
    if (Flag(state, kCrossedBlade)) {
        handOver.decidedMove.Store(locationState.scatterTargets[random_.Next() % 3]);
        handOver.decidedSource.Store(locationState.scatterSource);
        return {kPlayDecidedMove};
    }

    const bool started = !busy && changed && StartDecision();
    // A move is answered only once the worker that decides it has ended: it stores the
    // move before it clears engineBusy, and a move answered in between would leave the
    // next call a worker still busy and no decision of its own. And only for the screen
    // it was decided for: a worker that finished since the reading above may have decided
    // for an earlier one.
    const bool workerRunning = handOver.engineBusy.load(std::memory_order_acquire);
    const Point move = handOver.decidedMove.Load();
    if (!workerRunning && move.x >= 0 && move.y >= 0 && DecidedFor(state)) return {kPlayDecidedMove};
    // A decision still running (started here or before) answers later, through the poll.
    decisionPending = busy || started;
    return {};
}

bool Engine::StartDecision() {
    engineState.thoughtState = engineState.currentState;
    engineState.thoughtRecords = engineState.workRecords;
    ResetMove();
    // A std::thread that still owns a thread cannot take a new one, so the previous worker
    // is joined here. The wait is bounded: StartDecision runs only after PlanActions read
    // engineBusy as false, and clearing engineBusy is the worker's last act, so the old
    // thread has finished its work and has only its return left to run. The UI thread
    // never waits for a decision.
    if (worker_.joinable()) worker_.join();
    handOver.engineBusy.store(true, std::memory_order_release);
    try {
        worker_ = launcher_([this] { EngineThreadMain(*this); });
    } catch (const std::system_error&) {
        handOver.engineBusy.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

Point Engine::Decide() {
    Point result = kAbsentPoint;
    // Each stage runs only while nothing is chosen; within a stage the last qualifying
    // record wins.
    const auto stage = [&](auto&& qualifies, auto&& choose) {
        if (!(result == kAbsentPoint)) return;
        for (const mainType& record : engineState.workRecords) {
            if (qualifies(record)) result = choose(record);
        }
    };
    stage([](const mainType& r) { return IsPresent(r.choicePoint); }, [](const mainType& r) { return r.choicePoint; });
    stage([](const mainType& r) { return IsPresent(r.liftPoint); },
          [](const mainType& r) {
              handOver.decidedSource.Store(Point{r.liftPoint.x, r.liftPoint.y - 40});
              return engineState.workDropPoint;
          });
    stage([](const mainType& r) { return IsPresent(r.belowPoint); },
          [](const mainType& r) { return Point{r.belowPoint.x, r.belowPoint.y + 40}; });
    stage([](const mainType& r) { return IsPresent(r.sunPoint); }, [](const mainType& r) { return r.sunPoint; });
    stage([](const mainType& r) { return IsPresent(r.seedPoint) && IsPresent(r.targetCell); },
          [](const mainType& r) {
              handOver.decidedSource.Store(r.seedPoint);
              return r.targetCell;
          });
    return result;
}

int EngineThreadMain(Engine& engine) {
    handOver.decidedMove.Store(engine.Decide());
    handOver.engineBusy.store(false, std::memory_order_release);
    return 0;
}

}  // namespace vardel
