/*
 * Checks that one ResetProcessState call restores the global state objects of eight parts of the
 * program. A table pairs each object with a closure that changes it and a closure that compares it
 * with a freshly built default. The test runs all the changes first, confirming that each one
 * shows, then resets once and runs the comparisons again. Because the defaults are built on the
 * spot, no start value is written down here.
 */
#include "app/process_state.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/cycle_state.h"
#include "app/statistics.h"
#include "engine/engine_state.h"
#include "engine/hand_over.h"
#include "locate/location_state.h"
#include "settings/settings.h"
#include "tests/support/test_images.h"
#include "ui/display.h"
#include "vision/recognition_state.h"

namespace vardel {
namespace {

// Each state struct moved off its start value in fields of every kind (flags, numbers,
// points, strings, records, pictures, atomics), then the one reset: every struct reads as
// a default-constructed one again.
TEST(ResetProcessState, PutsEveryStateStructBackToItsStartValue) {
    struct StateStruct {
        const char* name;
        std::function<void()> dirty;
        // Has to look at the fields that dirty changes; a field added to one closure needs adding
        // to the other. The comparisons are joined with &&, so a single differing field makes the
        // result false.
        std::function<bool()> atStart;
    };
    // Has pixels, so a picture field that receives it stops being empty. The closures capture it
    // by reference, so it is declared ahead of the table and outlives it.
    const CxImage picture = test::SolidImage(2, 2, MakeColour(1, 2, 3));
    const StateStruct structs[] = {
        {"location",
         [&] {
             locationState.areaLocated = true;
             locationState.lockedGameWindow = WindowHandle{7};
             locationState.scatterTargets[2] = Point{5, 6};
             // Here the change is a clearing, which differs from the start value only if a
             // default-constructed presses holds something.
             locationState.zoomTending.presses.reset();
             locationState.windowCapture = picture;
         },
         [] {
             const LocationState start;
             return locationState.areaLocated == start.areaLocated && locationState.lockedGameWindow == start.lockedGameWindow &&
                    locationState.scatterTargets[2] == start.scatterTargets[2] &&
                    locationState.zoomTending.presses == start.zoomTending.presses && locationState.windowCapture.IsEmpty();
         }},
        {"recognition",
         [&] {
             recognitionState.matchTolerance = 25;
             recognitionState.searchMode = SearchMode::Literal;
             recognitionState.screenFlags[3] = kFlagSet;
             recognitionState.flagSamples[17] = picture;
             recognitionState.boardPicture = picture;
             recognitionState.captureReads = Rect{1, 2, 3, 4};
         },
         [] {
             const RecognitionState start;
             return recognitionState.matchTolerance == start.matchTolerance && recognitionState.searchMode == start.searchMode &&
                    recognitionState.screenFlags == start.screenFlags && recognitionState.flagSamples[17].IsEmpty() &&
                    recognitionState.boardPicture.IsEmpty() && recognitionState.captureReads == start.captureReads;
         }},
        {"engine",
         [] {
             engineState.objectRecords.resize(2);
             engineState.thoughtState = "X";
             engineState.settingsChanged = true;
         },
         [] {
             const EngineState start;
             return engineState.objectRecords.empty() && engineState.thoughtState == start.thoughtState &&
                    engineState.settingsChanged == start.settingsChanged;
         }},
        {"hand-over",
         [] {
             handOver.engineBusy.store(true);
             handOver.decidedSource.Store(Point{3, 4});
         },
         [] {
             const HandOver start;
             return handOver.engineBusy.load() == start.engineBusy.load() &&
                    handOver.decidedSource.Load() == start.decidedSource.Load();
         }},
        {"cycle", [] { cycleState.holdPos = Point{8, 9}; }, [] { return cycleState.holdPos == CycleState{}.holdPos; }},
        {"statistics",
         [] {
             statistics.tokens = 12;
             statistics.endScreenArmed = false;
         },
         [] {
             const Statistics start;
             return statistics.tokens == start.tokens && statistics.endScreenArmed == start.endScreenArmed;
         }},
        {"display", [] { displayState.paintCount = 5; }, [] { return displayState.paintCount == DisplayState{}.paintCount; }},
        {"settings",
         [] {
             userSettings.playSpeed = 9;
             userSettings.soundFile = "other.wav";
         },
         [] { return userSettings == SettingsValues{}; }},
    };
    for (const StateStruct& s : structs) {
        s.dirty();
        // Guards against a vacuous pass: if a change did not show, the later check would succeed
        // even without a reset. ASSERT ends the test here, before the reset runs.
        ASSERT_FALSE(s.atStart()) << s.name;
    }
    ResetProcessState();
    // EXPECT carries on after a failure, so one run names every struct that was not restored.
    for (const StateStruct& s : structs) EXPECT_TRUE(s.atStart()) << s.name;
}

}  // namespace
}  // namespace vardel
