#include "engine/engine.h"

#include <gtest/gtest.h>

#include <system_error>

#include "app/process_state.h"
#include "locate/location_state.h"
#include "settings/settings.h"

namespace vardel {
namespace {

std::string State(std::initializer_list<int> positions) {
    std::string state(18, '.');
    for (int p : positions) state[static_cast<size_t>(p)] = 'X';
    return state;
}

mainType Record(Point mainType::*field, Point p) {
    mainType r;
    r.*field = p;
    return r;
}

mainType SeedAndTarget(Point seed, Point target) {
    mainType r;
    r.seedPoint = seed;
    r.targetCell = target;
    return r;
}

// The layout points of an anchor, and counts worker starts. The worker's work runs when
// the test says so (`FinishWorker`), or at once with `runAtOnce`.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        locationState.dropPoint = Point{558, 528};
        locationState.scatterSource = Point{443, -41};
        locationState.scatterTargets[0] = Point{352, 108};
        locationState.scatterTargets[1] = Point{459, 175};
        locationState.scatterTargets[2] = Point{404, 236};
    }

    Engine::WorkerLauncher Launcher() {
        return [this](std::function<void()> work) {
            ++starts;
            if (failStart) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            pending = std::move(work);
            if (runAtOnce) FinishWorker();
            // The worker has stored its move but not yet cleared engineBusy.
            if (caughtBeforeItsEnd) handOver.engineBusy.store(true);
            return std::thread{};
        };
    }
    void FinishWorker() {
        ASSERT_TRUE(pending);
        std::exchange(pending, nullptr)();
    }

    CrtRandom random{1};
    int starts = 0;
    bool runAtOnce = true;
    bool caughtBeforeItsEnd = false;
    bool failStart = false;
    std::function<void()> pending;
    Engine engine{random, Launcher()};
};

TEST_F(EngineTest, ButtonsComeFirstLowestPositionWins) {
    struct Case {
        std::string state;
        bool adventureMode;
        ActionList expected;
    };
    const Case cases[] = {
        {State({2, 5}), false, {2}},   {State({0, 16}), false, {0}},  {State({8, 9, 10}), true, {8}},
        {State({9}), false, {9}},      {State({9}), true, {}},        {State({10}), true, {10}},
        {State({10}), false, {}},      {State({9, 10}), true, {10}},  {State({9, 10}), false, {9}},
        {State({11, 12, 13, 14, 15, 17}), false, {}}, {"", false, {}}, {"X", false, {0}},
    };
    for (const Case& c : cases) {
        ResetProcessState();
        SetUp();
        userSettings.adventure = c.adventureMode;
        EXPECT_EQ(engine.PlanActions(c.state), c.expected) << c.state << " adventure " << c.adventureMode;
    }
}

TEST_F(EngineTest, AButtonResetsTheMoveAndForgetsTheThoughtState) {
    engineState.objectRecords = {Record(&mainType::sunPoint, {10, 20})};
    EXPECT_EQ(engine.PlanActions(State({})), (ActionList{kPlayDecidedMove}));
    EXPECT_EQ(engine.PlanActions(State({3})), (ActionList{3}));
    EXPECT_EQ(handOver.decidedMove.Load(), kAbsentPoint);
    EXPECT_TRUE(engineState.thoughtState.empty());
    EXPECT_EQ(engine.PlanActions(State({})), (ActionList{kPlayDecidedMove}));  // same board, decided again
    EXPECT_EQ(starts, 2);
}

// The worker stores its move, then clears engineBusy as its last act. Caught between the
// two, the move is not answered yet: the decision is pending and the poll brings it, and
// the next call finds the worker ended rather than a decision that is not its own.
TEST_F(EngineTest, AMoveStoredByAWorkerNotYetEndedIsPending) {
    caughtBeforeItsEnd = true;
    engineState.objectRecords = {Record(&mainType::sunPoint, {10, 20})};
    bool decisionPending = false;
    EXPECT_TRUE(engine.PlanActions(State({}), decisionPending).empty());
    EXPECT_TRUE(decisionPending);
    EXPECT_EQ(handOver.decidedMove.Load(), (Point{10, 20}));
    handOver.engineBusy.store(false);  // the worker's last act
    EXPECT_EQ(engine.PlanActions(State({}), decisionPending), (ActionList{kPlayDecidedMove}));
    EXPECT_FALSE(decisionPending);
    EXPECT_EQ(starts, 1);
}

TEST_F(EngineTest, ScatterMoveIsAnsweredAtOnceEvenWhileDeciding) {
    runAtOnce = false;
    engineState.objectRecords = {Record(&mainType::sunPoint, {10, 20})};
    EXPECT_TRUE(engine.PlanActions(State({})).empty());
    ASSERT_TRUE(handOver.engineBusy);

    CrtRandom expectedDraw{1};
    const Point expectedTarget = locationState.scatterTargets[expectedDraw.Next() % 3];
    EXPECT_EQ(engine.PlanActions(State({16})), (ActionList{kPlayDecidedMove}));
    EXPECT_EQ(handOver.decidedSource.Load(), locationState.scatterSource);
    EXPECT_EQ(handOver.decidedMove.Load(), expectedTarget);
    EXPECT_EQ(starts, 1);

    FinishWorker();  // the worker finishing later overwrites: the last writer wins
    EXPECT_EQ(handOver.decidedMove.Load(), (Point{10, 20}));
}

TEST_F(EngineTest, DecideStagesAndTheLastQualifyingRecord) {
    const Point drop = locationState.dropPoint;
    struct Case {
        const char* name;
        std::vector<mainType> records;
        Point move;
        Point source;
    };
    const Case cases[] = {
        {"no records", {}, kAbsentPoint, kAbsentPoint},
        {"later choice wins",
         {Record(&mainType::choicePoint, {1, 1}), Record(&mainType::choicePoint, {2, 2})}, {2, 2}, kAbsentPoint},
        {"lift goes to the drop point", {Record(&mainType::liftPoint, {100, 50})}, drop, {100, 10}},
        {"below is clicked 40 lower", {Record(&mainType::belowPoint, {30, 60})}, {30, 100}, kAbsentPoint},
        {"choice stage before sun stage, whatever the order",
         {Record(&mainType::sunPoint, {5, 5}), Record(&mainType::choicePoint, {7, 7})}, {7, 7}, kAbsentPoint},
        {"sun before planting", {SeedAndTarget({1, 2}, {3, 4}), Record(&mainType::sunPoint, {9, 9})}, {9, 9},
         kAbsentPoint},
        {"planting: last pair wins", {SeedAndTarget({1, 2}, {3, 4}), SeedAndTarget({5, 6}, {7, 8})}, {7, 8}, {5, 6}},
        {"a seed without a target never qualifies", {Record(&mainType::seedPoint, {5, 6})}, kAbsentPoint,
         kAbsentPoint},
        {"(-1, 7) is present", {Record(&mainType::sunPoint, {-1, 7})}, {-1, 7}, kAbsentPoint},
        {"only the spare point", {Record(&mainType::sparePoint, {1, 1})}, kAbsentPoint, kAbsentPoint},
    };
    for (const Case& c : cases) {
        ResetMove();
        engineState.workRecords = c.records;
        engineState.workDropPoint = drop;
        EXPECT_EQ(engine.Decide(), c.move) << c.name;
        EXPECT_EQ(handOver.decidedSource.Load(), c.source) << c.name;
    }
}

TEST(BoardChanged, OnlyCountAndSunPointsCount) {
    const std::vector<mainType> base = {Record(&mainType::sunPoint, {1, 2}), Record(&mainType::choicePoint, {3, 4})};
    std::vector<mainType> otherChoice = base;
    otherChoice[1].choicePoint = Point{9, 9};
    otherChoice[0].targetCell = Point{5, 5};
    std::vector<mainType> otherSun = base;
    otherSun[0].sunPoint = Point{1, 3};
    std::vector<mainType> longer = base;
    longer.emplace_back();
    EXPECT_FALSE(BoardChanged(base, base));
    EXPECT_FALSE(BoardChanged(base, otherChoice));
    EXPECT_TRUE(BoardChanged(base, otherSun));
    EXPECT_TRUE(BoardChanged(base, longer));
    EXPECT_FALSE(BoardChanged({}, {}));
}

TEST_F(EngineTest, TheSameInputStartsNoNewDecision) {
    engineState.objectRecords = {Record(&mainType::choicePoint, {1, 1})};
    EXPECT_EQ(engine.PlanActions(State({13})), (ActionList{kPlayDecidedMove}));
    engineState.objectRecords = {Record(&mainType::choicePoint, {2, 2})};  // only a choice point moved
    EXPECT_EQ(engine.PlanActions(State({13})), (ActionList{kPlayDecidedMove}));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(handOver.decidedMove.Load(), (Point{1, 1}));

    EXPECT_EQ(engine.PlanActions(State({13, 14})), (ActionList{kPlayDecidedMove}));  // the state changed
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(handOver.decidedMove.Load(), (Point{2, 2}));
}

TEST_F(EngineTest, NoQualifyingRecordKeepsReturningNothingUntilSomethingChanges) {
    EXPECT_TRUE(engine.PlanActions(State({})).empty());
    EXPECT_TRUE(engine.PlanActions(State({})).empty());
    EXPECT_EQ(starts, 1);
    engineState.settingsChanged = true;
    EXPECT_TRUE(engine.PlanActions(State({})).empty());
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(engineState.settingsChanged);
}

TEST_F(EngineTest, WhileDecidingTheInputIsFrozenAndFlagsAreConsumed) {
    runAtOnce = false;
    engineState.objectRecords = {Record(&mainType::sunPoint, {10, 20})};
    EXPECT_TRUE(engine.PlanActions(State({})).empty());
    ASSERT_TRUE(handOver.engineBusy);

    engineState.objectRecords = {Record(&mainType::sunPoint, {30, 40})};
    engineState.settingsChanged = true;
    engineState.rethinkRequested = true;
    EXPECT_TRUE(engine.PlanActions(State({14})).empty());
    EXPECT_FALSE(engineState.settingsChanged);
    EXPECT_FALSE(engineState.rethinkRequested);
    ASSERT_EQ(engineState.workRecords.size(), 1u);
    EXPECT_EQ(engineState.workRecords[0].sunPoint, (Point{10, 20}));  // the worker's input did not move
    EXPECT_EQ(engineState.currentState, State({}));
    EXPECT_EQ(starts, 1);

    FinishWorker();
    EXPECT_FALSE(handOver.engineBusy);
    engineState.objectRecords = {Record(&mainType::sunPoint, {10, 20})};
    EXPECT_EQ(engine.PlanActions(State({})), (ActionList{kPlayDecidedMove}));  // flags were spent while busy
    EXPECT_EQ(starts, 1);
}

TEST_F(EngineTest, AThreadThatCannotStartLeavesTheEngineIdle) {
    failStart = true;
    engineState.objectRecords = {Record(&mainType::sunPoint, {10, 20})};
    EXPECT_TRUE(engine.PlanActions(State({})).empty());
    EXPECT_FALSE(handOver.engineBusy);
    EXPECT_TRUE(engine.PlanActions(State({})).empty());  // snapshots were taken: no retry for the same input
    EXPECT_EQ(starts, 1);

    failStart = false;
    engineState.rethinkRequested = true;
    EXPECT_EQ(engine.PlanActions(State({})), (ActionList{kPlayDecidedMove}));
    EXPECT_EQ(starts, 2);
}

// The caller learns from the call itself whether the answer is a decision still to come:
// a worker that ends between the call and any later look at engineBusy cannot make the
// caller drop the move.
TEST_F(EngineTest, SaysWhetherADecisionIsPendingWhateverTheWorkerDoesAfterTheCall) {
    runAtOnce = false;
    const mainType sun = Record(&mainType::sunPoint, {10, 20});
    const struct {
        const char* name;
        std::string state;
        bool pending;
        ActionList actions;
    } whileDeciding[] = {
        {"the same screen", State({14}), true, {}},
        {"another screen", State({13}), true, {}},
        {"a button", State({4, 14}), false, {4}},
        {"a scatter move", State({16}), false, {kPlayDecidedMove}},
    };
    for (const auto& c : whileDeciding) {
        engineState.objectRecords = {sun};
        engineState.thoughtState.clear();
        if (!handOver.engineBusy) {
            bool started = false;
            EXPECT_TRUE(engine.PlanActions(State({14}), started).empty());
            ASSERT_TRUE(started) << c.name;
        }
        bool waitFor = !c.pending;
        EXPECT_EQ(engine.PlanActions(c.state, waitFor), c.actions) << c.name;
        EXPECT_EQ(waitFor, c.pending) << c.name;
        FinishWorker();  // the worker ends right after the call
        EXPECT_FALSE(handOver.engineBusy);
    }

    // Idle: a move already decided for this screen is answered at once, nothing is pending.
    runAtOnce = true;
    engineState.objectRecords = {sun};
    bool waitFor = true;
    EXPECT_EQ(engine.PlanActions(State({14}), waitFor), (ActionList{kPlayDecidedMove}));
    EXPECT_FALSE(waitFor);
    EXPECT_EQ(engine.PlanActions(State({14}), waitFor), (ActionList{kPlayDecidedMove}));
    EXPECT_FALSE(waitFor);
    // A start that fails leaves nothing pending.
    failStart = true;
    engineState.rethinkRequested = true;
    EXPECT_TRUE(engine.PlanActions(State({14}), waitFor).empty());
    EXPECT_FALSE(waitFor);
}

// A move is played only on the screen it was decided for: a worker started on one screen
// that ends while another shows is not answered as a move for that other screen.
TEST_F(EngineTest, AMoveDecidedForAnotherScreenIsNotAnswered) {
    runAtOnce = false;
    engineState.objectRecords = {Record(&mainType::sunPoint, {10, 20})};
    EXPECT_TRUE(engine.PlanActions(State({14})).empty());
    FinishWorker();
    EXPECT_TRUE(engine.DecidedFor(State({14})));
    EXPECT_FALSE(engine.DecidedFor(State({13})));

    engineState.objectRecords = {Record(&mainType::sunPoint, {30, 40})};
    engineState.rethinkRequested = true;
    EXPECT_TRUE(engine.PlanActions(State({14})).empty());  // deciding for the second board
    engineState.objectRecords = {Record(&mainType::choicePoint, {50, 60})};
    bool waitFor = false;
    EXPECT_TRUE(engine.PlanActions(State({13}), waitFor).empty());
    EXPECT_TRUE(waitFor);
    FinishWorker();
    EXPECT_EQ(handOver.decidedMove.Load(), (Point{30, 40}));
    EXPECT_FALSE(engine.DecidedFor(State({13})));
}

// The lawn's marks (14, 15) may change by an animation between the decision and its move;
// the move stays the one to play. A button or the seed panel that comes or goes does not.
TEST_F(EngineTest, AMoveStaysDecidedForItsLawnWhateverItsMarksShow) {
    runAtOnce = false;
    engineState.objectRecords = {Record(&mainType::sunPoint, {10, 20})};
    EXPECT_TRUE(engine.PlanActions(State({14})).empty());
    FinishWorker();
    for (const auto& state : {State({14}), State({}), State({15}), State({14, 15})}) {
        EXPECT_TRUE(engine.DecidedFor(state)) << state;
    }
    for (const auto& state : {State({14, 13}), State({14, 1}), State({14, 2}), State({14, 8}), State({14, 16}),
                              std::string(17, '.'), std::string()}) {
        EXPECT_FALSE(engine.DecidedFor(state)) << state;
    }
}

// Real worker threads; run under the thread sanitizer too. The UI side keeps planning,
// resetting and scattering while workers decide, and never waits for one. Each round
// asks for a new decision; the round's own sun must reach the UI side in most rounds
// (a reset or scatter right after the worker published can overwrite it, rarely). The
// UI side's scatters must overlap running workers, so that the sanitizer and the check
// against torn values watch the two threads write the move at once; whether a scatter is
// then also read back depends on where the worker's end falls, and is not asked for.
TEST(EngineHandOver, WorkersAndTheUiThreadShareTheHandOverValues) {
    locationState.dropPoint = Point{300, 300};
    locationState.scatterSource = Point{1, 1};
    for (Point& target : locationState.scatterTargets) target = Point{2, 2};
    constexpr int kRounds = 300;
    CrtRandom random;
    int decidedByTheirWorker = 0;
    int scattersWhileDeciding = 0;
    {
        Engine engine(random);
        for (int round = 0; round < kRounds; ++round) {
            const Point ownSun{round, round + 1};
            engineState.objectRecords.assign(static_cast<size_t>(1 + round % 5), Record(&mainType::sunPoint, ownSun));
            for (int poll = 0; poll < 100000; ++poll) {
                // Read before planning: once this round's decision has finished, this
                // plan shows its sun unless the UI side overwrote it since.
                const bool finished = !engineState.thoughtState.empty() && !handOver.engineBusy.load(std::memory_order_acquire);
                const ActionList actions = engine.PlanActions(State({}));
                const Point move = handOver.decidedMove.Load();
                if (!actions.empty()) {
                    // This round's sun or a scatter target; never a torn mix of two writes.
                    EXPECT_TRUE(move == ownSun || move == (Point{2, 2}))
                        << move.x << "," << move.y << " in round " << round;
                    if (move == ownSun) {
                        ++decidedByTheirWorker;
                        break;
                    }
                }
                if (finished) break;
                if (poll % 7 == 0) ResetMove();
                if (poll % 11 == 0) {
                    if (handOver.engineBusy.load(std::memory_order_acquire)) ++scattersWhileDeciding;
                    engine.PlanActions(State({16}));
                }
                std::this_thread::yield();
            }
            // Between rounds, not within one, the test waits for the round's worker, so no
            // late write reaches the next round.
            while (handOver.engineBusy.load(std::memory_order_acquire)) std::this_thread::yield();
            ResetMove();
            engineState.thoughtState.clear();
        }
        engineState.objectRecords.assign(3, Record(&mainType::sunPoint, {1, 2}));
        engine.PlanActions(State({}));  // leaves a decision running for the destructor to wait for
    }
    EXPECT_FALSE(handOver.engineBusy);
    EXPECT_GT(decidedByTheirWorker, kRounds * 3 / 4);
    EXPECT_GT(scattersWhileDeciding, kRounds / 10);
}

// Real worker threads: every call either answers the move for its board at once or says
// a decision is pending, and a pending decision always brings the move for that board,
// however the worker's end falls against the call.
TEST(EngineHandOver, APendingDecisionAlwaysBringsItsMove) {
    locationState.dropPoint = Point{300, 300};
    CrtRandom random;
    Engine engine(random);
    for (int round = 0; round < 300; ++round) {
        engineState.objectRecords.assign(1, Record(&mainType::sunPoint, {round, round + 1}));
        bool pending = false;
        const ActionList actions = engine.PlanActions(State({14}), pending);
        if (pending) {
            EXPECT_TRUE(actions.empty());
            while (handOver.engineBusy.load(std::memory_order_acquire)) std::this_thread::yield();
        } else {
            EXPECT_EQ(actions, (ActionList{kPlayDecidedMove})) << round;
        }
        EXPECT_TRUE(engine.DecidedFor(State({14})));
        EXPECT_EQ(handOver.decidedMove.Load(), (Point{round, round + 1})) << round;
        ResetMove();
    }
}

}  // namespace
}  // namespace vardel
