// The practice game's rules: a scripted game from the title through every screen to the
// end and back, the lawn's answers to clicks, the JSON log, and random clicking.
#include "practice/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>

#include "practice/layout.h"
#include "practice/render.h"
#include "practice/showcase.h"
#include "practice/sprites.h"

namespace vardel::practice {
namespace {

std::vector<std::string> ScreenChanges(const std::vector<std::string>& log) {
    std::vector<std::string> screens;
    const std::regex change(R"re(\{"t":\d+,"event":"screen","screen":"([a-z-]+)"\})re");
    for (const std::string& line : log) {
        std::smatch m;
        if (std::regex_match(line, m, change)) screens.push_back(m[1]);
    }
    return screens;
}

TEST(PracticeGame, AScriptedGameVisitsEveryScreenAndComesBackToTheTitle) {
    std::vector<std::string> log;
    Game game(11, [&log](const std::string& line) { log.push_back(line); }, Pace::Still);
    uint32_t t = 0;
    auto click = [&](Point p) { game.Click(p, t += 100); };

    click(kCaptionBox.At(kTitleAnchor).Centre());
    click(kSurvivalBox.At(kMenuAnchor).Centre());
    ASSERT_EQ(game.CurrentScreen(), Screen::ChooseSeeds);
    EXPECT_FALSE(game.Adventure());
    click(kStartButtonBox.At(kLawnAnchor).Centre());  // not shown yet: ignored
    EXPECT_EQ(game.CurrentScreen(), Screen::ChooseSeeds);
    for (int32_t look : {2, 3, 6}) click(PanelPacketBox(look).Centre());
    click(PanelPacketBox(3).Centre());  // already taken
    EXPECT_EQ(game.Bar(), (std::vector<int32_t>{2, 3, 6}));
    click(kStartButtonBox.At(kLawnAnchor).Centre());
    ASSERT_EQ(game.CurrentScreen(), Screen::Lawn);

    // Plant: a packet, then an empty cell; the plant costs suns and scores.
    const int32_t suns = game.SunCount();
    click(BarSlotBox(1).Centre());
    click(CellBox(3, 2).Centre());
    EXPECT_EQ(game.PlantAt(3, 2), 3);
    EXPECT_EQ(game.SunCount(), suns - 50);
    click(CellBox(4, 2).Centre());  // no packet in hand: nothing planted
    EXPECT_EQ(game.PlantAt(4, 2), -1);
    // A sun disappears when clicked and pays (a new one may drop meanwhile, elsewhere).
    ASSERT_FALSE(game.Suns().empty());
    const Sun sun = game.Suns().back();
    const int32_t before = game.SunCount();
    const size_t clickLine = log.size();
    click(sun.centre);
    EXPECT_EQ(game.SunCount(), before + 25);
    ASSERT_GT(log.size(), clickLine);
    EXPECT_NE(log[clickLine].find("\"hit\":\"sun\""), std::string::npos) << log[clickLine];
    EXPECT_TRUE(std::none_of(game.Suns().begin(), game.Suns().end(),
                             [&](const Sun& s) { return s.centre == sun.centre && s.look == sun.look; }))
        << "the clicked sun stays";

    // Through both lawns and the screens between them to the end.
    const std::vector<Screen> path = {Screen::LevelEnd, Screen::BarButton, Screen::Note, Screen::Lawn,
                                      Screen::WoodSign, Screen::Notice,    Screen::Scatter, Screen::GameEnd};
    for (Screen next : path) {
        for (int guard = 0; guard < 100 && game.CurrentScreen() != next; ++guard) {
            if (game.CurrentScreen() == Screen::Lawn && game.DialogShown()) click(kDialogButtonBox.At(kLawnAnchor).Centre());
            else if (game.CurrentScreen() == Screen::Lawn && !game.AwardShown()) click(Point{2, 2});
            else if (game.CurrentScreen() == Screen::Scatter) {
                click(Offset(kScatterAnchor, kScatterTargets[0]));  // without the blade: nothing
                EXPECT_EQ(game.CurrentScreen(), Screen::Scatter);
                click(Offset(kScatterAnchor, kScatterSource));
                click(Offset(kScatterAnchor, kScatterTargets[2]));
            } else click(MainButtonPoint(game));
        }
        ASSERT_EQ(game.CurrentScreen(), next) << ScreenName(next);
    }
    EXPECT_GT(game.ShownScore(), 0);
    EXPECT_EQ(game.Tokens(), game.ShownTokens());
    click(kPlayAgainBox.At(kGameEndAnchor).Centre());
    EXPECT_EQ(game.CurrentScreen(), Screen::Title);
    EXPECT_EQ(game.GameNumber(), 1);

    EXPECT_EQ(ScreenChanges(log), (std::vector<std::string>{"menu", "choose-seeds", "lawn", "level-end", "bar-button",
                                                             "note", "lawn", "wood-sign", "notice", "scatter",
                                                             "game-end", "title"}));
}

TEST(PracticeGame, LogsEveryClickAsOneJsonLineBeforeTheChangeItCauses) {
    std::vector<std::string> log;
    Game game(3, [&log](const std::string& line) { log.push_back(line); });
    game.Click(Point{5, 7}, 40);
    game.Click(kCaptionBox.At(kTitleAnchor).Centre(), 90);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], R"({"t":40,"event":"click","x":5,"y":7,"screen":"title","hit":"none"})");
    EXPECT_EQ(log[1], R"({"t":90,"event":"click","x":396,"y":283,"screen":"title","hit":"start"})");
    EXPECT_EQ(log[2], R"({"t":90,"event":"screen","screen":"menu"})");
}

TEST(PracticeGame, TheLawnAnswersItsThings) {
    Game game = PlayTo(Screen::Lawn, 0, true);
    game.ClearSuns();
    // The gift under the pale tag: a click 40 below the tag opens it into a sun.
    const Point gift = CellCentre(kLawnAnchor, 5, 3);
    game.ShowGift(gift);
    const Point tag = GiftTagCentre(gift);
    game.Click(Point{tag.x, tag.y + 40}, 1);
    EXPECT_FALSE(game.GiftAt().has_value());
    ASSERT_EQ(game.Suns().size(), 1u);
    // The yellow tag below a packet goes when its packet is lifted; the drop point plants.
    game.MarkSlot(0);
    const Point mark = SlotTagCentre(0);
    game.Click(Point{mark.x, mark.y - 40}, 2);
    EXPECT_EQ(game.MarkedSlot(), -1);
    EXPECT_EQ(game.SelectedSlot(), 0);
    game.Click(Offset(kLawnAnchor, kDropPoint), 3);
    EXPECT_EQ(game.PlantAt(4, 2), game.Bar()[0]);
    // While the dialog shows, the lawn ignores everything but its button.
    game.ShowDialog(true);
    game.Click(BarSlotBox(1).Centre(), 4);
    EXPECT_EQ(game.SelectedSlot(), -1);
    game.Click(kDialogButtonBox.At(kLawnAnchor).Centre(), 5);
    EXPECT_FALSE(game.DialogShown());
    // The award ends the day.
    game.ShowAward(true);
    game.Click(kAwardBox.At(kLawnAnchor).Centre(), 6);
    EXPECT_EQ(game.CurrentScreen(), Screen::LevelEnd);
}

TEST(PracticeGame, ALawnEndsAfterABoundedNumberOfClicks) {
    Game game = PlayTo(Screen::Lawn, 0, true);
    for (int i = 0; i < kLawnMoveLimit && game.CurrentScreen() == Screen::Lawn; ++i) game.Click(Point{1, 1}, 1);
    EXPECT_EQ(game.CurrentScreen(), Screen::LevelEnd);
}

TEST(PracticeGame, RandomClicksNeverBreakIt) {
    std::mt19937 random(2024);
    size_t lines = 0;
    Game game(5, [&lines](const std::string&) { ++lines; }, Pace::Still);
    size_t clicks = 0;
    for (int i = 0; i < 3000; ++i) {
        // Mostly near the things of the current screen, sometimes anywhere.
        Point p{static_cast<int32_t>(random() % kPageWidth), static_cast<int32_t>(random() % kPageHeight)};
        if (random() % 3 == 0) {
            const Point b = MainButtonPoint(game);
            p = Point{b.x + static_cast<int32_t>(random() % 9) - 4, b.y + static_cast<int32_t>(random() % 9) - 4};
        }
        game.Click(p, static_cast<uint32_t>(i));
        ++clicks;
        if (i % 500 == 0) {
            const Scene scene = Render(game);
            EXPECT_EQ(scene.page.Width(), kPageWidth);
        }
        EXPECT_LE(game.Bar().size(), static_cast<size_t>(kBarSlots));
        EXPECT_LE(game.Suns().size(), 6u);
    }
    EXPECT_GE(lines, clicks);
    EXPECT_GE(game.GameNumber(), 1) << "random play finishes games";
}

TEST(PracticeGame, ASeedIsAWholeNumberThatFitsIn32Bits) {
    const std::pair<const char*, std::optional<uint32_t>> cases[] = {
        {"0", 0u},         {"7", 7u},           {"007", 7u},         {"4294967295", 4294967295u},
        {"", std::nullopt}, {"-1", std::nullopt}, {"+7", std::nullopt}, {"4294967296", std::nullopt},
        {"7x", std::nullopt}, {" 7", std::nullopt},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(ParseSeed(text), want) << '"' << text << '"';
}

}  // namespace
}  // namespace vardel::practice
