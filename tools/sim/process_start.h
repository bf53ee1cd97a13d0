#pragma once
// The core's process-wide state at its values of program start, so that every session of
// the whole assistant (one after another in one process: tests, benchmarks) starts as a
// fresh process would. The settings are not touched: the session's owner loads them, as
// the program does at start-up.

#include "app/cycle_state.h"
#include "app/statistics.h"
#include "engine/engine.h"
#include "locate/game_area.h"
#include "locate/location_state.h"
#include "locate/window_search.h"
#include "ui/display.h"
#include "vision/capture.h"
#include "vision/classifier.h"
#include "vision/matching.h"

namespace vardel::simrun {

inline void ResetProcessState() {
    autoPlay = playHintMode = foregroundPending = holdSeenDown = false;
    playHintTick = holdTick = 0;
    holdPos = Point{};
    games = hiScore = tokens = 0;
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
    zoomTending = ZoomTending{};
    homeIconPos = lastAnchorMatch = Point{};
    searchZone = 0;
    for (Point& p : scatterTargets) p = Point{};
    scatterSource = dropPoint = Point{};

    windowCapture.Release();
    ForgetCaptureReads();
    matchTolerance = 0;
    screenFlags = blankScreenFlags;
    for (CxImage& sample : flagSamples) sample.Release();
    boardPicture.Release();
    boardPictureRect = Rect{};

    previousHint.fill(Point{});
    blinkPhase = false;
    paintCount = 0;
}

}  // namespace vardel::simrun
