// The whole recognition road on the practice game's pages: a sim browser window shows
// the page, location finds the anchor zone by zone, the classifier and the detectors
// read the screen.
#include <gtest/gtest.h>

#include <map>

#include "engine/engine_state.h"
#include "locate/game_area.h"
#include "tests/practice/classify_fixture.h"
#include "tests/practice/expected_screen.h"
#include "practice/layout.h"
#include "practice/render.h"
#include "practice/showcase.h"

namespace vardel {
namespace {

using test::Flags;
using test::PracticeScreen;

TEST(PracticeRecognition, EveryScreenKindIsClassified) {
    // Keyed by a screen's full name or by its name without the last part.
    const std::map<std::string, std::string> expected = {
        {"title", Flags({0})},        {"menu", Flags({9, 10})},     {"bar-button", Flags({7})},
        {"note", Flags({4})},         {"wood-sign", Flags({6})},    {"scatter", Flags({16})},
        {"game-end", Flags({8})},     {"notice", Flags({3})},       {"level-end", Flags({8})},
        {"choose-seeds", Flags({5, 13})}, {"lawn-day", Flags({2, 14})}, {"lawn-day-paused", Flags({1, 2, 14})},
        {"lawn-night", Flags({2, 15})},   {"lawn-night-paused", Flags({1, 2, 15})}, {"level-lost", Flags({})},
        {"game-end-digits", Flags({8})},  {"lawn-day-start", Flags({14})},       {"lawn-night-start", Flags({15})},
    };
    for (const practice::ShowcaseScreen& shot : practice::Showcase()) {
        // A new PracticeScreen per shot resets the process-wide state, so no anchor found on one
        // page helps to locate the next.
        PracticeScreen page(shot.game);
        const std::string flags = page.Classify();
        // Drops the variant: menu-a becomes menu. A name without a dash stays whole, since
        // find_last_of then gives npos.
        const std::string family = shot.name.substr(0, shot.name.find_last_of('-'));
        // The full name goes first, or lawn-day would be looked up as lawn, which has no entry. A
        // screen with neither key makes at() throw and so fails the test.
        const auto want = expected.count(shot.name) ? expected.at(shot.name) : expected.at(family);
        EXPECT_EQ(flags, want) << shot.name;
        EXPECT_EQ(locationState.anchorKind, practice::AnchorKind(shot.game.CurrentScreen())) << shot.name;
        // Position 8 is marked on the end panels, the pages that show the two numbers read here.
        if (flags[8] == 'X') {
            EXPECT_EQ(page.screen.ReadEndTokens(), shot.game.ShownTokens()) << shot.name;
            EXPECT_EQ(page.screen.ReadEndScore(), shot.game.ShownScore()) << shot.name;
            // Tokens count on every end panel; only the one in the left third ends a level.
            EXPECT_EQ(locationState.frameAnchorInLeftThird, shot.name == "level-end") << shot.name;
        }
    }
}

TEST(PracticeRecognition, TheSeedPanelOffersAPacketToPick) {
    practice::Game game = practice::PlayTo(practice::Screen::ChooseSeeds, 0, true);
    PracticeScreen page(game);
    ASSERT_EQ(page.Classify(), Flags({13}));  // no start button before three packets are picked
    ASSERT_EQ(engineState.objectRecords.size(), 1u);
    const Point pick = engineState.objectRecords[0].choicePoint;
    bool onAPacket = false;
    // Any packet on the panel will do; the test does not fix which one is picked.
    for (int32_t look = 0; look < practice::kPanelLooks; ++look) {
        const Rect box = practice::PanelPacketBox(look);
        onAPacket = onAPacket || (pick.x >= box.left && pick.x <= box.right && pick.y >= box.top && pick.y <= box.bottom);
    }
    EXPECT_TRUE(onAPacket) << pick.x << "," << pick.y;
}

// Takes the things to click away one at a time: gift and sun, then the sun alone, then neither.
// Each page must yield a single record, for the foremost thing still there.
TEST(PracticeRecognition, LawnRecordsByPriority) {
    practice::Game game = practice::PlayTo(practice::Screen::Lawn, 0, true);
    game.ClearSuns();
    game.ShowGift(practice::CellCentre(Point{170, 96}, 6, 3));
    game.AddSun(practice::Sun{practice::CellCentre(Point{170, 96}, 2, 2), 0});
    {
        // The page is rendered in the constructor, so the game must be set up before this line;
        // later changes to it would not show.
        PracticeScreen page(game);
        page.Classify();
        ASSERT_EQ(engineState.objectRecords.size(), 1u);
        // Intended works from where the sprites were placed, not from recognition, so it is an
        // independent answer. If the template's sprite is not in the scene it is empty and equals
        // no point.
        EXPECT_EQ(engineState.objectRecords[0].belowPoint, page.Intended(207));  // the marker before the sun
    }
    // Moves the gift off the page, whose coordinates start at 0, so that only the sun is left to
    // find.
    game.ShowGift(Point{-100, -100});
    game.ClearSuns();
    game.AddSun(practice::Sun{practice::CellCentre(Point{170, 96}, 2, 2), 0});
    {
        PracticeScreen page(game);
        page.Classify();
        ASSERT_EQ(engineState.objectRecords.size(), 1u);
        EXPECT_EQ(engineState.objectRecords[0].sunPoint, page.Intended(176));
    }
    game.ClearSuns();
    {
        PracticeScreen page(game);
        page.Classify();
        ASSERT_EQ(engineState.objectRecords.size(), 1u);
        const mainType& plant = engineState.objectRecords[0];
        // Planting takes two points, the seed to pick up and the cell to put it in, so both have
        // to be set.
        ASSERT_TRUE(IsPresent(plant.seedPoint) && IsPresent(plant.targetCell));
        // The target is the bare grass of an empty cell.
        bool inEmptyCell = false;
        for (int32_t column = 0; column < 9; ++column) {
            for (int32_t row = 0; row < 5; ++row) {
                const Rect box = practice::CellBox(column, row);
                const bool inside = plant.targetCell.x >= box.left && plant.targetCell.x <= box.right &&
                                    plant.targetCell.y >= box.top && plant.targetCell.y <= box.bottom;
                // A negative PlantAt means no plant stands there. Any such cell is accepted, since
                // the test does not prescribe which one is chosen.
                inEmptyCell = inEmptyCell || (inside && game.PlantAt(column, row) < 0);
            }
        }
        EXPECT_TRUE(inEmptyCell) << plant.targetCell.x << "," << plant.targetCell.y;
    }
}

}  // namespace
}  // namespace vardel
