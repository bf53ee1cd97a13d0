/*
 * Brings games to chosen screens by clicking them along, then dresses some of them up for
 * pictures. PlayTo looks at the current screen, clicks what leads on from it and repeats until
 * both the screen and the game number match; MainButtonPoint supplies most of those clicks.
 * Showcase collects the results by name, and for the lawns it places suns, enemies, shots and
 * plants directly instead of playing for them.
 */
#include "practice/showcase.h"

#include <tuple>

#include "practice/layout.h"
#include "practice/sprites.h"

namespace vardel::practice {

Point MainButtonPoint(const Game& game) {
    switch (game.CurrentScreen()) {
        case Screen::Title: return kCaptionBox.At(kTitleAnchor).Centre();
        case Screen::Menu: return (game.Adventure() ? kAdventureBox : kSurvivalBox).At(kMenuAnchor).Centre();
        case Screen::ChooseSeeds: return kStartButtonBox.At(kLawnAnchor).Centre();
        case Screen::Lawn: return kAwardBox.At(kLawnAnchor).Centre();
        case Screen::LevelEnd: return kPlayAgainBox.At(kLevelEndAnchor).Centre();
        case Screen::BarButton: return kBarButtonBox.At(kBarButtonAnchor).Centre();
        case Screen::Note: return kNoteButtonBox.At(kNoteAnchor).Centre();
        case Screen::WoodSign: return kWoodButtonBox.At(kWoodSignAnchor).Centre();
        case Screen::Notice: return kNoticeLineBox.At(kNoticeAnchor).Centre();
        // This is only the second half of the move: PlayTo clicks kScatterSource first, then this
        // target.
        case Screen::Scatter: return Offset(kScatterAnchor, kScatterTargets[1]);
        case Screen::GameEnd: return kPlayAgainBox.At(kGameEndAnchor).Centre();
        case Screen::LevelLost: return Point{kPageWidth / 2, kPageHeight / 2};  // it moves on by itself
    }
    return Point{};
}

// Every click comes 250 ms after the one before, the first at 250, so game time only moves
// forward. The loop gives up after 200 rounds and then returns the game wherever it stands, so a
// caller that asks for a screen the clicks cannot reach gets another screen, not an error.
Game PlayTo(Screen screen, int32_t gameNumber, bool adventure, ArtHand hand) {
    Game game(7u + static_cast<uint32_t>(gameNumber), {}, Pace::Still, hand);
    uint32_t t = 0;
    auto click = [&](Point p) { game.Click(p, t += 250); };
    for (int guard = 0; guard < 200 && !(game.CurrentScreen() == screen && game.GameNumber() == gameNumber); ++guard) {
        switch (game.CurrentScreen()) {
            case Screen::Menu: {
                const Rect box = (adventure ? kAdventureBox : kSurvivalBox).At(kMenuAnchor);
                click(box.Centre());
                break;
            }
            case Screen::ChooseSeeds:
                if (!game.StartButtonShown()) {
                    // The packet follows from the bar's length: an empty bar picks 1, then 3, then
                    // 5, so no packet is clicked twice as the bar fills.
                    click(PanelPacketBox(static_cast<int32_t>(game.Bar().size()) * 2 + 1).Centre());
                    break;
                }
                click(MainButtonPoint(game));
                break;
            case Screen::Lawn:
                // The dialog is asked about before the award, so when both are shown the dialog's
                // button is clicked first.
                if (game.DialogShown()) click(kDialogButtonBox.At(kLawnAnchor).Centre());
                else if (game.AwardShown()) click(MainButtonPoint(game));
                else click(Point{5, 590});  // time passes
                break;
            case Screen::Scatter:
                click(Offset(kScatterAnchor, kScatterSource));
                click(MainButtonPoint(game));
                break;
            default: click(MainButtonPoint(game)); break;
        }
    }
    return game;
}

std::vector<ShowcaseScreen> Showcase(ArtHand hand) {
    std::vector<ShowcaseScreen> shots;
    for (int32_t n = 0; n < 2; ++n) {
        const std::string v = n == 0 ? "-a" : "-b";
        for (Screen s : {Screen::Title, Screen::Menu, Screen::BarButton, Screen::Note, Screen::WoodSign, Screen::Scatter,
                         Screen::GameEnd}) {
            shots.push_back({ScreenName(s) + v, PlayTo(s, n, true, hand)});
        }
    }
    // Every digit in both of the end panel's numbers, for learning how they are drawn.
    for (const auto& [name, score, tokens] : {std::tuple{"game-end-digits-1", 12345, 67890}, std::tuple{"game-end-digits-2", 67890, 12345}}) {
        // The two rounds swap the numbers, so that score and tokens each show all ten digits
        // between them.
        Game end = PlayTo(Screen::GameEnd, 0, true, hand);
        end.ShowEndNumbers(score, tokens);
        shots.push_back({name, end});
    }
    shots.push_back({"notice", PlayTo(Screen::Notice, 0, true, hand)});
    shots.push_back({"level-end", PlayTo(Screen::LevelEnd, 0, true, hand)});
    Game lost = PlayTo(Screen::Lawn, 0, true, hand);
    // The lost level is set directly, since PlayTo finishes lawns by their award and would not
    // lose one.
    lost.GoTo(Screen::LevelLost);
    shots.push_back({"level-lost", lost});
    for (bool adventure : {true, false}) {
        Game choose = PlayTo(Screen::ChooseSeeds, 0, adventure, hand);
        for (int32_t look : adventure ? std::vector<int32_t>{1, 5, 9} : std::vector<int32_t>{0, 4, 7})
            choose.Click(PanelPacketBox(look).Centre(), 99000);
        shots.push_back({adventure ? "choose-seeds-adventure" : "choose-seeds-survival", choose});
    }

    for (bool night : {false, true}) {
        Game g = PlayTo(night ? Screen::Note : Screen::Lawn, 0, true, hand);
        // The night lawn is reached through the note: PlayTo stops there and this click on its
        // button goes on.
        if (night) g.Click(MainButtonPoint(g), 99000);
        g.ClearSuns();
        // The list takes a copy of the game, so the changes below do not reach the bare picture.
        shots.push_back({night ? "lawn-night-start" : "lawn-day-start", g});
        g.ClearSuns();
        g.ShowAward(true);
        g.ShowGift(CellCentre(kLawnAnchor, 6, 3));
        g.MarkSlot(1);
        // Reading slots 0 and 2 needs a bar of at least three packets, which PlayTo has picked on
        // its way to the lawn.
        g.SetPlant(4, 1, g.Bar()[0]);
        g.SetPlant(7, 4, g.Bar()[2]);
        g.AddSun(Sun{CellCentre(kLawnAnchor, 2, 2), 0});
        g.AddSun(Sun{CellCentre(kLawnAnchor, 5, 0), 1});
        g.AddSun(Sun{CellCentre(kLawnAnchor, 8, 2), 2});
        g.AddSun(Sun{Point{kLawnAnchor.x + 30, kLawnAnchor.y + 200}, 3});
        g.AddSun(Sun{Point{kLawnAnchor.x + 40, kLawnAnchor.y + 330}, 4});
        // A falling sun, and the fight: enemies walking and eating, shots on their way.
        g.AddSun(Sun{Point{kLawnAnchor.x + 330, kLawnAnchor.y + 120}, 1, kLawnAnchor.y + 300, kLawnAnchor.y + 72});
        g.AddEnemy(1, CellCentre(kLawnAnchor, 4, 1).x + 10, EnemyKind::Walker);
        g.AddEnemy(3, CellCentre(kLawnAnchor, 6, 3).x, EnemyKind::Capped);
        g.AddEnemy(4, CellCentre(kLawnAnchor, 7, 4).x - 20, EnemyKind::Walker);
        g.AddShot(4, CellCentre(kLawnAnchor, 6, 4).x);
        g.AddShot(1, CellCentre(kLawnAnchor, 3, 1).x);
        shots.push_back({night ? "lawn-night" : "lawn-day", g});
        // The paused picture is the same full lawn with the dialog added, so this must come after
        // the copy above.
        g.ShowDialog(true);
        shots.push_back({night ? "lawn-night-paused" : "lawn-day-paused", g});
    }
    return shots;
}

}  // namespace vardel::practice
