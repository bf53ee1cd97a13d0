// The two numbers of the end-of-game screen, read with the letter table.
#include "locate/game_screen.h"
#include "res/letter_table.h"

namespace vardel {

int32_t GameScreen::ReadEndTokens() {
    textRecog.SetSource(gameWindow, kLetterFontId);
    const int32_t x = anchorX;
    const int32_t y = anchorY;
    return TextRecog::ToNumber(
        textRecog.ReadText(Rect{x - 221, y - 151, x - 108, y - 128}, MakeColour(255, 255, 255), MakeColour(0, 0, 0), 25));
}

int32_t GameScreen::ReadEndScore() {
    textRecog.SetSource(gameWindow, kLetterFontId);
    const int32_t x = anchorX;
    const int32_t y = anchorY;
    return TextRecog::ToNumber(textRecog.ReadText(Rect{x - 221, y - 172, x - 108, y - 149}, MakeColour(255, 255, 255),
                                                  MakeColour(120, 120, 120), 25));
}

}  // namespace vardel
