// The screen-state classifier: for the screen kind the anchor told, tests the positions
// that belong to it, runs the lawn detectors, and grabs the pictures the display shows.
#include "vision/classifier.h"

#include "engine/engine_state.h"
#include "locate/game_area.h"
#include "locate/game_screen.h"
#include "vision/capture.h"
#include "vision/matching.h"

namespace vardel {

const std::string blankScreenFlags(kScreenFlagCount, kFlagClear);

bool GameScreen::TestPosition(std::string& flags, size_t position, std::initializer_list<int> templates,
                              Point& match) const {
    bool found = false;
    {
        ToleranceScope tolerance(25);
        for (int id : templates) {
            if (Find(id, regions[position], match)) {
                found = true;
                break;
            }
        }
    }
    flags[position] = found ? kFlagSet : kFlagClear;
    return found;
}

bool GameScreen::TestPosition(std::string& flags, size_t position, std::initializer_list<int> templates) const {
    Point unused;
    return TestPosition(flags, position, templates, unused);
}

void GameScreen::TestEndPanel(std::string& flags) {
    const int32_t x = anchorX;
    const int32_t y = anchorY;
    regions[8] = Rect{x - 82, y - 66, x + 216, y + 86};
    Point strip;
    bool found = false;
    {
        ToleranceScope tolerance(35);
        found = FindFrameStrip(regions[8], strip) != 0 && FrameConfirmed(strip);
    }
    flags[8] = found ? kFlagSet : kFlagClear;
    if (found) regions[8] = Rect{strip.x + 30, strip.y - 12, strip.x + 152, strip.y + 15};
}

void GameScreen::GrabBoard(const Rect& rect) {
    recognitionState.boardPictureRect = rect;
    NoteCaptureRead(rect);
    // Cut from the game window's capture; the picture keeps its storage while its size holds.
    CropBitmapInto(locationState.windowCapture, rect, recognitionState.boardPicture);
}

std::string GameScreen::ClassifyScreen() {
    if (!LocateGameArea()) return blankScreenFlags;
    if (IsPrimaryButtonDown(platform_.input)) return recognitionState.screenFlags;

    std::string flags = blankScreenFlags;
    const int32_t x = anchorX;
    const int32_t y = anchorY;
    // What follows reads the game's part of the window; the anchor's own box with it.
    ForgetCaptureReads();
    NoteCaptureRead(Rect{x - kAnchorBoxHalf, y - kAnchorBoxHalf, x + kAnchorBoxHalf, y + kAnchorBoxHalf});
    engineState.objectRecords.clear();
    if (locationState.anchorKind == kLawnAnchor) {
        TestPosition(flags, 13, {216});
        TestPosition(flags, 14, {262});
        TestPosition(flags, 2, {260});
        TestPosition(flags, 15, {274});
        TestPosition(flags, 1, {280, 281});
        if (flags[13] == kFlagSet) {
            // The seed selection panel: its button, and a packet to pick.
            TestPosition(flags, 5, {218, 219});
            FindSeedChoice();
            GrabBoard(Rect{x + 3, y + 98, x + 298, y + 354});
        } else {
            FindMarkers();
            if (engineState.objectRecords.empty()) FindSuns();
            if (engineState.objectRecords.empty()) ChooseSeedAndCell(flags);
            GrabBoard(Rect{x + 19, y - 6, x + 511, y + 391});
        }
    }

    Point match;
    switch (locationState.anchorKind) {
        case kScatterAnchor:
            TestPosition(flags, 16, {276});
            GrabBoard(Rect{x + 14, y - 373, x + 230, y - 30});
            break;
        case kTextStripAnchor: TestPosition(flags, 3, {227}); break;
        case kWoodButtonAAnchor: TestPosition(flags, 4, {221, 222}); break;
        case kWoodButtonBAnchor: TestPosition(flags, 6, {209, 210}); break;
        case kYellowBarAnchor:
            // The bar moves; a later click of position 7 must land on it.
            if (TestPosition(flags, 7, {173, 174}, match)) {
                regions[7] = Rect{match.x - 5, match.y - 9, match.x + 78, match.y + 11};
            }
            break;
        case kModeMenuAnchor:
            TestPosition(flags, 9, {283, 284});
            TestPosition(flags, 10, {214, 215});
            break;
        case kEndPanelAnchor: TestEndPanel(flags); break;
        case kTitleAnchor: TestPosition(flags, 0, {172, 175}); break;
        default: break;
    }

    for (size_t i = 0; i < kScreenFlagCount; ++i) {
        if (flags[i] == kFlagSet && recognitionState.flagSamples[i].IsEmpty()) {
            recognitionState.flagSamples[i] = GrabRegion(platform_, gameWindow, regions[i]);
        }
    }
    if (const auto& read = CaptureReads()) AddToSeenArea(*read);
    recognitionState.screenFlags = flags;
    return flags;
}

}  // namespace vardel
