// The practice game in time: suns that fall, rest and fade, packets that cost what their
// labels say and recharge, enemies that walk, eat and are stopped, levels won and lost,
// and the same game whatever the pace at which time is handed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "practice/game.h"
#include "practice/layout.h"
#include "practice/roster.h"
#include "practice/showcase.h"
#include "practice/sprites.h"

namespace vardel::practice {
namespace {

// A game on its day lawn with the given packets in the bar, at time `now`; nothing planted.
// While it waits, the pause dialog is answered as soon as it shows.
class LivingLawn {
public:
    // Clicks from the title through the adventure entry and the seed panel to the lawn, all at
    // time 1000, since a click does not move the clock. The log is then cleared, so Count sees
    // lawn events alone. The callback holds this object's address and writes to its log, so the
    // object must stay where it was built.
    explicit LivingLawn(std::vector<int32_t> looks = {0, 3, 9}, uint32_t seed = 3)
        : game(seed, [this](const std::string& line) { log.push_back(line); }) {
        Click(kCaptionBox.At(kTitleAnchor).Centre());
        Click(kAdventureBox.At(kMenuAnchor).Centre());
        for (int32_t look : looks) Click(PanelPacketBox(look).Centre());
        Click(kStartButtonBox.At(kLawnAnchor).Centre());
        log.clear();
    }
    void Click(Point p) { game.Click(p, now); }
    // Moves the clock in steps of at most 100 ms, so 250 ms becomes 100, 100 and 50. The dialog is
    // looked for after each step, so a pause is answered at the end of the step in which it
    // appears.
    void Wait(uint32_t ms) {
        for (const uint32_t end = now + ms; now < end;) {
            game.AdvanceTo(now = std::min(end, now + 100));
            if (game.DialogShown()) Click(kDialogButtonBox.At(kLawnAnchor).Centre());
        }
    }
    // Waits until the condition holds, in steps of 100 ms; false after `limitMs`.
    template <typename Condition>
    bool WaitUntil(Condition condition, uint32_t limitMs) {
        // The condition is tested before the first wait and again after the last, so one that
        // comes true just at the limit still counts. Waiting is in whole steps: a limit of 250 ms
        // gives up after 300.
        for (uint32_t waited = 0; !condition(); waited += 100) {
            if (waited >= limitMs) return false;
            Wait(100);
        }
        return true;
    }
    // Takes the packet in the given bar slot, which is an index into the bar and not a look, then
    // clicks the cell. It does not check that planting worked; the tests do that where it matters.
    void Plant(int32_t slot, int32_t column, int32_t row) {
        Click(BarSlotBox(slot).Centre());
        Click(CellBox(column, row).Centre());
    }
    int Count(const std::string& event) const {
        int n = 0;
        // The quotes around the name are part of the search, so an event whose name merely begins
        // with the given one is not counted. Each matching line adds one.
        for (const std::string& line : log) n += line.find("\"event\":\"" + event + "\"") != std::string::npos;
        return n;
    }

    // The log and the clock are declared before the game because members are built in this order
    // and destroyed in reverse, so the callback has a live log for as long as the game exists.
    std::vector<std::string> log;
    uint32_t now = 1000;
    Game game;
};

TEST(LivingGame, ASunFallsRestsAndFadesAndCanBeTakenWhileItFalls) {
    LivingLawn lawn;
    lawn.game.ClearSuns();
    const int32_t top = kLawnAnchor.y + 72;
    // The third value after the centre and look is the height at which the sun comes to rest, 240
    // pixels below its start, as the landing check expects.
    const Sun falling{Point{400, top}, 0, top + 240, top};
    // Two equal suns are added: one is taken in mid-air and the other is followed to the ground.
    lawn.game.AddSun(falling);
    lawn.game.AddSun(falling);
    lawn.Wait(2000);  // 2 s at the falling speed
    // At least two, not exactly two, because the game may have dropped a sun of its own meanwhile.
    ASSERT_GE(lawn.game.Suns().size(), 2u);
    const Sun now = lawn.game.Suns()[0];
    EXPECT_EQ(now.centre.y, top + 2 * Battle::kSunFallSpeed);
    EXPECT_TRUE(now.Falling());
    // Taken while falling, a little above its centre where its picture is found.
    const int32_t suns = lawn.game.SunCount();
    lawn.Click(Point{now.centre.x - 5, now.centre.y - 6});
    EXPECT_EQ(lawn.game.SunCount(), suns + 25);
    EXPECT_EQ(lawn.Count("sun-collected"), 1);
    // The other lands where it was going, rests, and fades.
    lawn.Wait(240 * 1000 / Battle::kSunFallSpeed - 2000);
    const auto landed = std::find_if(lawn.game.Suns().begin(), lawn.game.Suns().end(),
                                     [&](const Sun& s) { return s.centre.y == top + 240; });
    ASSERT_NE(landed, lawn.game.Suns().end());
    EXPECT_FALSE(landed->Falling());
    lawn.Wait(Battle::kSunRestMs + 100);
    EXPECT_GE(lawn.Count("sun-faded"), 1);
    // Both coordinates are compared, since another sun could have come to rest at the same height
    // in a different column.
    EXPECT_TRUE(std::none_of(lawn.game.Suns().begin(), lawn.game.Suns().end(),
                             [&](const Sun& s) { return s.centre.y == top + 240 && s.centre.x == 400; }));
}

TEST(LivingGame, EachPacketCostsItsLabelAndRecharges) {
    for (int32_t look = 0; look < kPacketLooks; ++look) {
        SCOPED_TRACE(look);
        // The bar gets this look and the next two, wrapping round at the end, so the last look is
        // joined by 0 and 1. The three must differ, because a packet already taken is not added
        // twice.
        LivingLawn lawn({look, (look + 1) % kPacketLooks, (look + 2) % kPacketLooks});
        const PlantTraits traits = TraitsOf(look);
        const int32_t suns = lawn.game.SunCount();
        // Planting can only be tested if the starting suns cover the price, so a dearer packet
        // stops the test here.
        ASSERT_GE(suns, traits.cost);
        lawn.Plant(0, 1, 1);
        EXPECT_EQ(lawn.game.PlantAt(1, 1), look);
        // No time passes between the clicks and these checks, so the price and the full recharge
        // time can be compared exactly.
        EXPECT_EQ(lawn.game.SunCount(), suns - traits.cost);
        EXPECT_EQ(lawn.game.RechargeLeft(0), traits.rechargeMs);
        // Stops 100 ms short of the full recharge, where a click must still be refused; the last
        // 100 ms then bring the remainder to zero.
        lawn.Wait(traits.rechargeMs - 100);
        lawn.Click(BarSlotBox(0).Centre());
        EXPECT_NE(lawn.log.back().find("\"hit\":\"packet-recharging\""), std::string::npos) << lawn.log.back();
        lawn.Wait(100);
        EXPECT_EQ(lawn.game.RechargeLeft(0), 0u);
    }
}

TEST(LivingGame, APacketDearerThanTheSunsCannotBeTaken) {
    LivingLawn lawn({3, 7, 9});
    // Spends suns on look 3 first, so that too few are left for look 7. The ASSERT below makes
    // sure this holds before the refusal is tested.
    lawn.Plant(0, 1, 1);
    ASSERT_LT(lawn.game.SunCount(), TraitsOf(7).cost);
    lawn.Click(BarSlotBox(1).Centre());
    EXPECT_NE(lawn.log.back().find("\"hit\":\"packet-too-dear\""), std::string::npos) << lawn.log.back();
    EXPECT_EQ(lawn.game.SelectedSlot(), -1);
}

TEST(LivingGame, AnEnemyWalksItsRowEatsThePlantInItsWayAndWalksOn) {
    LivingLawn lawn({0, 3, 9});
    lawn.Plant(0, 2, 1);  // a wall in row 1
    // The two enemies are read back as entries 0 and 1 of Enemies(), so the order of these calls
    // matters. The second has an empty row and shows that eating holds up one row only.
    lawn.game.AddEnemy(1, CellCentre(kLawnAnchor, 4, 1).x, EnemyKind::Walker);
    lawn.game.AddEnemy(3, CellCentre(kLawnAnchor, 4, 3).x, EnemyKind::Walker);
    ASSERT_TRUE(lawn.WaitUntil([&] { return lawn.game.Enemies()[0].eating; }, 30000));
    const int32_t stoppedAt = lawn.game.Enemies()[0].X();
    // The enemy bites with a point 6 pixels to the right of its X, and that point must lie within
    // the plant's cell when it stops.
    EXPECT_GE(stoppedAt + 6, CellBox(2, 1).left);
    EXPECT_LE(stoppedAt + 6, CellBox(2, 1).right);
    lawn.Wait(3000);
    EXPECT_EQ(lawn.game.Enemies()[0].X(), stoppedAt) << "it stands while it eats";
    EXPECT_LT(lawn.game.Enemies()[1].X(), stoppedAt) << "the other row walks on";
    // The limit allows one second for each point of the plant's health.
    ASSERT_TRUE(lawn.WaitUntil([&] { return lawn.game.PlantAt(2, 1) < 0; }, TraitsOf(0).health * 1000));
    EXPECT_EQ(lawn.Count("plant-eaten"), 1);
    lawn.Wait(1000);
    EXPECT_LT(lawn.game.Enemies()[0].X(), stoppedAt);
}

TEST(LivingGame, AShooterStopsAnEnemyInItsRowOnly) {
    LivingLawn lawn({9, 3, 0});
    lawn.Plant(0, 0, 2);
    lawn.game.AddEnemy(2, CellCentre(kLawnAnchor, 7, 2).x, EnemyKind::Walker);
    // This enemy has no shooter in its row and must survive. The size check below also needs the
    // level's own enemies not to have arrived by then.
    lawn.game.AddEnemy(4, CellCentre(kLawnAnchor, 8, 4).x, EnemyKind::Walker);
    const int32_t score = lawn.game.Score();
    ASSERT_TRUE(lawn.WaitUntil([&] { return lawn.Count("enemy-stopped") == 1; }, 20000));
    EXPECT_EQ(lawn.game.Score(), score + 20);
    ASSERT_EQ(lawn.game.Enemies().size(), 1u);
    EXPECT_EQ(lawn.game.Enemies()[0].row, 4);
}

TEST(LivingGame, AnEnemyAtTheHouseLosesTheLevelAndEndsTheGameWithTheScoreSoFar) {
    LivingLawn lawn;
    // Nothing is planted, so an enemy gets through in the end. Wait answers the pause on the way,
    // without which the lawn would stand still.
    ASSERT_TRUE(lawn.WaitUntil([&] { return lawn.game.CurrentScreen() != Screen::Lawn; }, 200000));
    EXPECT_EQ(lawn.game.CurrentScreen(), Screen::LevelLost);
    EXPECT_EQ(lawn.Count("level-lost"), 1);
    const int32_t score = lawn.game.Score();
    // WaitUntil may notice the loss up to 100 ms late, so after this wait the lost screen is still
    // within its time. The further 200 ms take it past the end in either case.
    lawn.Wait(kLostScreenMs - 100);
    lawn.Click(Point{424, 300});  // the lost screen only waits
    EXPECT_EQ(lawn.game.CurrentScreen(), Screen::LevelLost);
    lawn.Wait(200);
    EXPECT_EQ(lawn.game.CurrentScreen(), Screen::GameEnd);
    // The score was read when the level was lost, so this shows that the end panel takes it over
    // unchanged.
    EXPECT_EQ(lawn.game.ShownScore(), score);
    const std::regex panel(R"re(\{"t":\d+,"event":"panel","screen":"game-end","score":\d+,"tokens":\d+\})re");
    EXPECT_TRUE(std::regex_match(lawn.log.back(), panel)) << lawn.log.back();
}

TEST(LivingGame, AGuardedLawnIsWonWhenTheLastWaveIsStoppedAndTheAwardEndsIt) {
    LivingLawn lawn({9, 11, 3});
    // The end numbers start at zero, so the token check at the end can only pass on a value set by
    // this level.
    lawn.game.ShowEndNumbers(0, 0);
    // Three shooters in every row are set directly, without packets, suns or recharging.
    for (int32_t row = 0; row < kRows; ++row)
        for (int32_t column : {0, 1, 2}) lawn.game.SetPlant(column, row, 9);
    ASSERT_TRUE(lawn.WaitUntil([&] { return lawn.game.AwardShown() || lawn.game.DialogShown(); }, 200000));
    if (lawn.game.DialogShown()) lawn.Click(kDialogButtonBox.At(kLawnAnchor).Centre());
    ASSERT_TRUE(lawn.WaitUntil([&] { return lawn.game.AwardShown(); }, 200000));
    EXPECT_EQ(lawn.Count("level-won"), 1);
    EXPECT_EQ(lawn.Count("level-lost"), 0);
    EXPECT_GT(lawn.Count("enemy-stopped"), 0);
    lawn.Click(MainButtonPoint(lawn.game));
    EXPECT_EQ(lawn.game.CurrentScreen(), Screen::LevelEnd);
    EXPECT_GT(lawn.game.ShownTokens(), 0);
}

TEST(LivingGame, TheNightBringsMoreFasterEnemiesSooner) {
    // Both generators start from the same seed, so the plans differ because of the level and not
    // because of the draw.
    std::mt19937 a(5), b(5);
    const std::vector<Spawn> day = PlanLevel(1, a), night = PlanLevel(2, b);
    EXPECT_GT(night.size(), day.size());
    EXPECT_LT(night.front().atMs, day.front().atMs);
    for (EnemyKind kind : {EnemyKind::Walker, EnemyKind::Capped})
        EXPECT_GT(TraitsOf(kind, 2).speed, TraitsOf(kind, 1).speed);
    EXPECT_TRUE(std::is_sorted(night.begin(), night.end(), [](const Spawn& x, const Spawn& y) { return x.atMs < y.atMs; }));
}

// The same clicks at the same times give the same game, however often time is handed in.
TEST(LivingGame, TheGameIsTheSameWhateverThePaceOfTheClock) {
    // Plays a fixed list of clicks and returns the log. The lawn starts at 5000, so the pause
    // shows at 29000 and the click at 30000 answers it.
    auto play = [](uint32_t frameMs) {
        std::vector<std::string> log;
        Game game(9, [&log](const std::string& line) { log.push_back(line); });
        uint32_t t = 0;
        const std::vector<std::pair<uint32_t, Point>> clicks = {
            {1000, kCaptionBox.At(kTitleAnchor).Centre()}, {2000, kAdventureBox.At(kMenuAnchor).Centre()},
            {3000, PanelPacketBox(9).Centre()},            {3500, PanelPacketBox(3).Centre()},
            {4000, PanelPacketBox(11).Centre()},           {5000, kStartButtonBox.At(kLawnAnchor).Centre()},
            {6000, BarSlotBox(0).Centre()},                {6300, CellBox(1, 2).Centre()},
            {7000, BarSlotBox(1).Centre()},                {7300, CellBox(0, 0).Centre()},
            {30000, kDialogButtonBox.At(kLawnAnchor).Centre()},  // the pause comes 24 s into the lawn
        };
        // Time is handed in by whole frames while they end before the click, and the click then
        // sets the clock to its exact time. With 33 ms frames the last step before the first click
        // is at 990; with 1000 ms frames there is none, and the click itself must bring the game
        // up to date.
        for (const auto& [at, p] : clicks) {
            while (t + frameMs < at) game.AdvanceTo(t += frameMs);
            game.Click(p, t = at);
        }
        while (t < 120000) game.AdvanceTo(t += frameMs);
        return log;
    };
    const std::vector<std::string> steady = play(20);
    EXPECT_EQ(play(33), steady);
    EXPECT_EQ(play(1000), steady);
    // Three nearly empty logs would also be equal, so the game must have produced a fair number of
    // lines.
    EXPECT_GT(steady.size(), 20u);
}

TEST(LivingGame, EventsOfPlayAreJsonLines) {
    LivingLawn lawn({9, 3, 0});
    lawn.Plant(0, 0, 2);
    lawn.game.AddEnemy(2, CellCentre(kLawnAnchor, 6, 2).x, EnemyKind::Walker);
    // The result is not checked here: if the enemy is not stopped in time, the second shape below
    // finds no line.
    lawn.WaitUntil([&] { return lawn.Count("enemy-stopped") == 1; }, 20000);
    const std::vector<std::regex> shapes = {
        std::regex(R"re(\{"t":\d+,"event":"plant-placed","look":9,"column":0,"row":2,"score":\d+\})re"),
        std::regex(R"re(\{"t":\d+,"event":"enemy-stopped","row":2,"score":\d+\})re"),
    };
    for (const std::regex& shape : shapes) {
        EXPECT_TRUE(std::any_of(lawn.log.begin(), lawn.log.end(), [&](const std::string& l) { return std::regex_match(l, shape); }));
    }
}

}  // namespace
}  // namespace vardel::practice
