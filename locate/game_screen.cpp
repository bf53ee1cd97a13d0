#include "locate/game_screen.h"

#include "locate/location_state.h"
#include "res/letter_table.h"
#include "vision/capture.h"

namespace vardel {

namespace {

std::span<const int32_t> ReaderLetters(const TemplateSource& templates) {
    return templates.Letters().empty() ? std::span<const int32_t>(LetterTable) : templates.Letters();
}

}  // namespace

GameScreen::GameScreen(const Platform& platform)
    : textRecog(platform, ReaderLetters(platform.templates)), platform_(platform) {
    regions.fill(kDefaultRegion);
}

GameScreen::~GameScreen() { locationState.windowCapture.Release(); }

}  // namespace vardel
