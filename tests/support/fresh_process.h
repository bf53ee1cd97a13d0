/*
 * Assigns start values to the global variables of the core, group by group, through one function
 * that takes no arguments and reports nothing. It overwrites whatever is there, so a test must set
 * its own values after the call. A variable that is not listed here keeps its value from one test
 * to the next.
 */
#pragma once
// Puts the core's process-wide state back to its values at program start, so that each
// test that runs the whole assistant starts as a fresh process would.

#include "app/cycle_state.h"
#include "app/statistics.h"
#include "engine/engine.h"
#include "locate/game_area.h"
#include "locate/layout_points.h"
#include "locate/window_search.h"
#include "settings/settings.h"
#include "ui/display.h"
#include "vision/capture.h"
#include "vision/classifier.h"
#include "vision/matching.h"

namespace vardel::test {

inline void ResetProcessState() {
    autoPlay = playHintMode = foregroundPending = false;
    playHintTick = holdTick = 0;
    holdPos = Point{};
    games = hiScore = tokens = 0;
    // One of the few flags that start as true; clearing it with the others would give a different
    // start.
    endScreenArmed = true;

    objectRecords.clear();
    workRecords.clear();
    thoughtRecords.clear();
    workDropPoint = Point{};
    currentState.clear();
    thoughtState.clear();
    engineBusy.store(false);
    ResetMove();
    rethinkRequested = settingsChanged = false;

    areaLocated = false;
    anchorKind = kNoAnchor;
    lastGameWindow = lockedGameWindow = mainDialogWindow = WindowHandle{};
    windowRect = previousWindowRect = Rect{};
    windowChangeTick = 0;
    zoomResetPending = homeIconSeen = frameAnchorInLeftThird = false;
    homeIconPos = lastAnchorMatch = Point{};
    searchZone = 0;
    for (Point& p : scatterTargets) p = Point{};
    scatterSource = dropPoint = Point{};

    windowCapture.Release();
    matchTolerance = 0;
    screenFlags = blankScreenFlags;
    for (CxImage& sample : flagSamples) sample.Release();
    // The picture and its rectangle are cleared together, so no old rectangle outlives its
    // picture.
    boardPicture.Release();
    boardPictureRect = Rect{};

    // A hint equal to the previous one keeps the blink phase, so both must be reset.
    previousHint.fill(Point{});
    blinkPhase = false;
    paintCount = 0;

    PlaySpeed = kDefaultPlaySpeed;
    AlwaysHint = true;
    MinimizeToTray = false;
    AlwaysOnTop = true;
    AlwaysPlayAgain = true;
    PlayTime = kNoPlayTimeLimit;
    PlaySoundOnStart2 = false;
    SoundFile = kDefaultSoundFile;
    adventure = false;
}

}  // namespace vardel::test
