// The two numbers of the end-of-game screen, read with the letter table.
#include "locate/game_screen.h"
#include "res/letter_table.h"
#include "vision/board_regions.h"

namespace vardel {

int32_t GameScreen::ReadEndTokens() {
    textRecog.SetSource(gameWindow, kLetterFontId);
    return TextRecog::ToNumber(textRecog.ReadText(EndTokensRect(Point{anchorX, anchorY}), kEndNumberInk,
                                                  kEndTokensBackground, kEndNumberTolerance));
}

int32_t GameScreen::ReadEndScore() {
    textRecog.SetSource(gameWindow, kLetterFontId);
    return TextRecog::ToNumber(textRecog.ReadText(EndScoreRect(Point{anchorX, anchorY}), kEndNumberInk,
                                                  kEndScoreBackground, kEndNumberTolerance));
}

}  // namespace vardel
