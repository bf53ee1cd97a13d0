#pragma once
// Games stopped at each kind of screen, for pictures, tests and the documentation: one
// per screen and variant, reached by clicking through the game from the title.

#include <string>
#include <vector>

#include "practice/game.h"

namespace vardel::practice {

struct ShowcaseScreen {
    std::string name;
    Game game;
};

// The centre of the box a player clicks to leave the current screen by its main button
// (on the lawn: the award; on the seed panel: the start button).
Point MainButtonPoint(const Game& game);

// Clicks the game along from the title to `screen` (picking three packets on the seed
// panel, finishing lawns by their award), on game `gameNumber` (0 or 1 picks the
// variant), in adventure or survival mode, its pictures drawn in `hand`. The game is
// still: nothing moves by itself.
Game PlayTo(Screen screen, int32_t gameNumber, bool adventure, ArtHand hand = {});

// Every screen kind and variant, end panels that show every digit, the lawn bare at a level's start and shown with all its
// things at once: suns of
// every look (one falling), the gift with its tag, a marked packet, plants, enemies and
// shots, the award and the dialog (the dialog in a separate picture, as it covers the
// lawn's middle). All drawn in `hand`.
std::vector<ShowcaseScreen> Showcase(ArtHand hand = {});

}  // namespace vardel::practice
