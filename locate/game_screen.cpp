/*
 * Starts a GameScreen with all its regions at the default rectangle, and frees the process-wide
 * window capture when one is destroyed.
 */
#include "locate/game_screen.h"

#include "locate/location_state.h"
#include "res/letter_table.h"
#include "vision/capture.h"

namespace vardel {

GameScreen::GameScreen(const Platform& platform)
    : textRecog(platform, LettersOrBuiltIn(platform.templates.Letters())), platform_(platform) {
    regions.fill(kDefaultRegion);
}

GameScreen::~GameScreen() { locationState.windowCapture.Release(); }

}  // namespace vardel
