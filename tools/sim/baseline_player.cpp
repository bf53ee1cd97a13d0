/*
 * Plays one practice game from the title with simple scripted input and tallies it from the game's
 * own log lines. PlayBaselineGame steps virtual time, and at each step first advances the game,
 * then lets Navigate make its click if one is due, then the random player. Both draw from one
 * generator, so the order of these calls is part of what makes a run repeatable.
 */
#include "tools/sim/baseline_player.h"

#include <random>

#include "practice/game.h"
#include "practice/layout.h"
#include "practice/showcase.h"

namespace vardel::simrun {
namespace {

using practice::Screen;

constexpr uint32_t kStepMs = 10;
constexpr uint32_t kHandMs = 600;  // the scripted hand's pace

// The scripted hand: one click that moves the game on, or none.
void Navigate(practice::Game& game, std::mt19937& random, uint32_t t) {
    switch (game.CurrentScreen()) {
        case Screen::Lawn:
            if (game.DialogShown()) game.Click(practice::kDialogButtonBox.At(practice::kLawnAnchor).Centre(), t);
            else if (game.AwardShown()) game.Click(practice::MainButtonPoint(game), t);
            return;
        case Screen::ChooseSeeds:
            if (game.StartButtonShown()) {
                game.Click(practice::MainButtonPoint(game), t);
                return;
            }
            // Draws until it hits a packet not yet taken, so it relies on one being left whenever
            // the start button is not shown.
            for (;;) {
                const auto look = static_cast<int32_t>(random() % practice::kPanelLooks);
                if (game.PanelTaken()[static_cast<size_t>(look)]) continue;
                game.Click(practice::PanelPacketBox(look).Centre(), t);
                return;
            }
        case Screen::Scatter:
            // Takes two turns of the hand: the first clicks the source, and once the game reports
            // the blade as held, the next clicks the main button.
            game.Click(game.HoldingBlade() ? practice::MainButtonPoint(game)
                                           : practice::Offset(practice::kScatterAnchor, practice::kScatterSource),
                       t);
            return;
        case Screen::LevelLost: return;
        default: game.Click(practice::MainButtonPoint(game), t); return;
    }
}

}  // namespace

PlayTally PlayBaselineGame(const BaselineGame& setup) {
    PlayTally tally;
    practice::Game game(setup.seed, [&tally](const std::string& line) { tally.Read(line); });
    std::mt19937 random(setup.seed ^ 0x5EEDu);
    uint32_t nextHand = kHandMs;
    uint32_t nextClick = setup.clickEveryMs;
    // The log handler fills the tally during AdvanceTo and Click, so a finished game ends the loop
    // at the next test.
    for (uint32_t t = 0; tally.Games() == 0 && t < setup.limitMs; t += kStepMs) {
        game.AdvanceTo(t);
        if (t >= nextHand) {
            nextHand = t + kHandMs;
            Navigate(game, random, t);
        }
        // The screen is read again because Navigate may just have left the lawn. Clicks fall on
        // whole steps: with 301 ms the first comes at 310, the next is due at 611 and comes at
        // 620.
        if (setup.player == Baseline::Random && game.CurrentScreen() == Screen::Lawn && t >= nextClick) {
            nextClick = t + setup.clickEveryMs;
            // Braces fix the order of evaluation, so x is always drawn before y and a seed gives
            // the same points with every compiler.
            const Point p{static_cast<int32_t>(random() % practice::kPageWidth), static_cast<int32_t>(random() % practice::kPageHeight)};
            game.Click(p, t);
        }
    }
    return tally;
}

}  // namespace vardel::simrun
