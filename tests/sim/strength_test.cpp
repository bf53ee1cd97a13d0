// The measure of the assistant's play: the tally read from the practice game's log, and
// the comparison with idle and a random clicker over the same seeds.
#include <gtest/gtest.h>

#include "tools/sim/baseline_player.h"
#include "tools/sim/play_tally.h"
#include "tools/sim/strength.h"

namespace vardel::simrun {
namespace {

// Feeds the tally a hand-written log of one game with a won level and a lost one. The final line
// is not JSON and must leave the counts as they were.
TEST(PlayTally, CountsLevelsSunsGamesAndLawnClicks) {
    PlayTally tally;
    for (const char* line : {
             R"({"t":100,"event":"screen","screen":"lawn"})",
             R"({"t":200,"event":"click","x":1,"y":2,"screen":"lawn","hit":"sun"})",
             R"({"t":200,"event":"sun-collected","suns":175,"score":5})",
             R"({"t":900,"event":"level-won","level":1,"score":300})",
             R"({"t":1100,"event":"click","x":1,"y":2,"screen":"lawn","hit":"award"})",
             R"({"t":1100,"event":"screen","screen":"level-end"})",
             R"({"t":1100,"event":"panel","screen":"level-end","score":400,"tokens":3})",
             R"({"t":1300,"event":"click","x":1,"y":2,"screen":"level-end","hit":"continue"})",
             R"({"t":2000,"event":"screen","screen":"lawn"})",
             R"({"t":2500,"event":"level-lost","level":2,"score":420})",
             R"({"t":2500,"event":"screen","screen":"level-lost"})",
             R"({"t":5500,"event":"panel","screen":"game-end","score":420,"tokens":7})",
             "not json",
         })
        tally.Read(line);
    EXPECT_EQ(tally.levelsWon, 1);
    EXPECT_EQ(tally.levelsLost, 1);
    // Counts sun-collected events, not the 175 suns that the event reports.
    EXPECT_EQ(tally.sunsCollected, 1);
    // Only the game-end panel adds a score and a token count, so the 400 points and 3 tokens of
    // the level-end panel must not appear.
    EXPECT_EQ(tally.scores, std::vector<int32_t>{420});
    EXPECT_EQ(tally.tokens, std::vector<int32_t>{7});
    // The sun and award clicks count; the click on continue was made on the level-end screen.
    EXPECT_EQ(tally.LawnClicks(), 2);
    // Lawn time is 100 to 1100, then 2000 to 2500; the time spent on level-end between them is
    // left out.
    EXPECT_EQ(tally.LawnMs(), 1000 + 500);
}

// Plays each baseline twice from equal settings, so a difference between a and b means that
// something outside those settings reached the game.
TEST(Baselines, PlayTheSameGameForASeedAndFinishIt) {
    for (Baseline player : {Baseline::Idle, Baseline::Random}) {
        const PlayTally a = PlayBaselineGame(BaselineGame{4, player, 400});
        const PlayTally b = PlayBaselineGame(BaselineGame{4, player, 400});
        ASSERT_EQ(a.Games(), 1);
        EXPECT_EQ(a.scores, b.scores);
        EXPECT_EQ(a.sunsCollected, b.sunsCollected);
        EXPECT_GE(a.levelsLost, 1);
        // Idle's only lawn clicks answer the pause (one a level); random's come at its pace.
        if (player == Baseline::Idle) EXPECT_LE(a.LawnClicks(), a.levelsWon + a.levelsLost);
        else EXPECT_GE(a.LawnClicks(), a.LawnMs() / 400 - 1);
    }
}

TEST(Strength, TheAssistantWinsWhereIdleLosesAndOutscoresRandomClicks) {
    const Comparison c = ComparePlayers(3, 1, VARDEL_SOURCE_DIR "/res/bitmaps");
    // Equal game counts come first, because the sun totals below compare fairly only over the same
    // number of games.
    for (const PlayerSummary* p : {&c.assistant, &c.idle, &c.random}) EXPECT_EQ(p->games, 3) << p->player;
    EXPECT_GE(c.assistant.WonShare(), 0.8);
    EXPECT_EQ(c.idle.levelsWon, 0);
    // The bound is strict: a random mean of 100 needs an assistant mean above 200.
    EXPECT_GT(c.assistant.meanScore, 2 * c.random.meanScore);
    EXPECT_GT(c.assistant.sunsCollected, c.random.sunsCollected);
    EXPECT_GT(c.randomClickEveryMs, 0u);
    // Being const, the object cannot gain entries through the lookups below, so contains reports
    // what Json() really wrote.
    const nlohmann::json json = c.Json();
    for (const char* player : {"assistant", "idle", "random"})
        for (const char* key : {"levelsWon", "levelsLost", "meanScore", "meanTokens", "sunsCollected"})
            EXPECT_TRUE(json[player].contains(key)) << player << " " << key;
}

}  // namespace
}  // namespace vardel::simrun
