// Recognition while things move: frames sampled from whole games of the living practice
// game, played by the assistant, read again by the classifier and the detectors. The
// screen string must be right on every frame, and every record must point at what it
// names: a sun at a sun, a seed at a packet of the bar, a cell at an empty cell
// (enemies may hide empty cells, never make one up). No reference bitmap may show where
// its sprite was not drawn, moving sprites included. And a click on a falling sun lands
// on it at the assistant's speeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "locate/location_state.h"
#include "practice/layout.h"
#include "platform/sim/sim_settings.h"
#include "practice/sprites.h"
#include "settings/settings.h"
#include "tests/practice/classify_fixture.h"
#include "tests/practice/expected_screen.h"
#include "tests/practice/page_fixture.h"
#include "tools/sim/sim_session.h"

namespace vardel {
namespace {

using practice::Screen;

constexpr uint32_t kSampleEveryMs = 1700;
constexpr uint64_t kGameLimitMs = 20 * 60'000;

bool Inside(const Rect& r, Point p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

// One whole game (title to end panel): the game as it stood every kSampleEveryMs, whether
// it ended within kGameLimitMs, and how its levels went by its log ("level 1 won", ...).
struct RecordedGame {
    std::vector<practice::Game> frames;
    bool ended = false;
    std::vector<std::string> levels;
};

RecordedGame RecordGame(uint32_t seed) {
    RecordedGame recorded;
    simrun::SimSession session(simrun::SimSession::Options{seed, false, VARDEL_SOURCE_DIR "/res/bitmaps"});
    session.OnGameLog([&](const std::string& line) {
        for (const char* outcome : {"won", "lost"}) {
            const std::string event = std::string("\"event\":\"level-") + outcome + "\",\"level\":";
            const size_t at = line.find(event);
            if (at == std::string::npos) continue;
            recorded.levels.push_back("level " + line.substr(at + event.size(), 1) + " " + outcome);
        }
    });
    session.Start();
    bool pressed = false;
    while (session.Truth().games == 0 && session.clock.Elapsed() < kGameLimitMs) {
        session.RunFor(kSampleEveryMs);
        if (!pressed && session.assistant.screen.IsAreaLocated()) {
            session.PressAutoPlay();
            pressed = true;
        }
        practice::Game& game = session.game.TheGame();
        game.AdvanceTo(session.game.Now());
        recorded.frames.push_back(game);
    }
    recorded.ended = session.Truth().games == 1;
    return recorded;
}

const RecordedGame& Recorded(uint32_t seed) {
    static std::map<uint32_t, RecordedGame> recorded;
    if (!recorded.count(seed)) recorded[seed] = RecordGame(seed);
    return recorded[seed];
}

// What is wrong with a record of a lawn frame; empty when it points at what it names.
std::string WrongRecord(const mainType& r, const practice::Game& g, const test::PracticeScreen& page) {
    if (IsPresent(r.sunPoint)) {
        const bool onSun = std::any_of(g.Suns().begin(), g.Suns().end(), [&](const practice::Sun& s) {
            return std::hypot(r.sunPoint.x - s.centre.x, r.sunPoint.y - s.centre.y) <= practice::SunRadius(s.look);
        });
        if (!onSun) return "sun point on no sun";
    }
    if (IsPresent(r.belowPoint) && r.belowPoint != page.Intended(207)) return "below point off the gift's tag";
    if (IsPresent(r.liftPoint) && r.liftPoint != page.Intended(261)) return "lift point off the packet's tag";
    if (IsPresent(r.seedPoint)) {
        bool onPacket = false;
        for (int32_t slot = 0; slot < static_cast<int32_t>(g.Bar().size()); ++slot)
            onPacket = onPacket || Inside(practice::BarSlotBox(slot), r.seedPoint);
        if (!onPacket) return "seed point on no packet";
    }
    if (IsPresent(r.targetCell)) {
        bool empty = false;
        for (int32_t column = 0; column < practice::kColumns; ++column)
            for (int32_t row = 0; row < practice::kRows; ++row)
                empty = empty || (Inside(practice::CellBox(column, row), r.targetCell) && g.PlantAt(column, row) < 0);
        if (!empty) return "target cell not an empty cell";
    }
    return "";
}

class MotionRecognition : public ::testing::TestWithParam<uint32_t> {};

// What each seed's game must show for the frames to cover the screens around a level's
// end: how its levels went, and screens sampled or never sampled.
struct SeedPromise {
    std::vector<std::string> levels;
    std::vector<Screen> sampled;
    std::vector<Screen> neverSampled;
};

const SeedPromise& Promise(uint32_t seed) {
    static const std::map<uint32_t, SeedPromise> promises = {
        {1u,
         {{"level 1 won", "level 2 won"},
          {Screen::LevelEnd, Screen::WoodSign, Screen::Notice, Screen::Scatter},
          {Screen::LevelLost}}},
        {7u,
         {{"level 1 won", "level 2 lost"},
          {Screen::LevelEnd, Screen::LevelLost, Screen::GameEnd},
          {Screen::WoodSign, Screen::Scatter}}},
    };
    return promises.at(seed);
}

TEST_P(MotionRecognition, EverySampledFrameIsReadRight) {
    const RecordedGame& game = Recorded(GetParam());
    const SeedPromise& promise = Promise(GetParam());
    const std::vector<practice::Game>& frames = game.frames;
    ASSERT_GT(frames.size(), 40u);
    EXPECT_TRUE(game.ended) << "no end panel within " << kGameLimitMs / 60'000 << " virtual minutes";
    EXPECT_EQ(game.levels, promise.levels);
    const auto sampled = [&frames](Screen screen) {
        return std::any_of(frames.begin(), frames.end(),
                           [screen](const practice::Game& g) { return g.CurrentScreen() == screen; });
    };
    for (Screen screen : promise.sampled) EXPECT_TRUE(sampled(screen)) << ScreenName(screen) << " never sampled";
    for (Screen screen : promise.neverSampled) EXPECT_FALSE(sampled(screen)) << ScreenName(screen) << " sampled";
    int lawnFrames = 0, movingFrames = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const practice::Game& g = frames[i];
        SCOPED_TRACE("frame " + std::to_string(i) + " on " + practice::ScreenName(g.CurrentScreen()));
        test::PracticeScreen page(g);
        EXPECT_EQ(page.Classify(), test::ExpectedFlags(g));
        EXPECT_EQ(locationState.anchorKind, practice::AnchorKind(g.CurrentScreen()));
        if (g.CurrentScreen() == Screen::LevelEnd || g.CurrentScreen() == Screen::GameEnd) {
            EXPECT_EQ(page.screen.ReadEndScore(), g.ShownScore());
            EXPECT_EQ(page.screen.ReadEndTokens(), g.ShownTokens());
        }
        if (g.CurrentScreen() != Screen::Lawn) continue;
        ++lawnFrames;
        movingFrames += !g.Enemies().empty() || !g.Shots().empty();
        for (const mainType& record : engineState.objectRecords) EXPECT_EQ(WrongRecord(record, g, page), "");
    }
    EXPECT_GT(lawnFrames, 20);
    EXPECT_GT(movingFrames, 10) << "enemies and shots were on the sampled lawns";
}

TEST_P(MotionRecognition, NoReferenceBitmapShowsWhereItWasNotDrawn) {
    test::PracticePage page;
    const std::vector<practice::Game>& frames = Recorded(GetParam()).frames;
    for (size_t i = 0; i < frames.size(); ++i) {
        page.Show(frames[i]);
        EXPECT_EQ(page.StrayMatches(), std::vector<std::string>{}) << "frame " << i;
    }
}

// Seed 1: both levels won, through the screens after the night; seed 7: the night is lost.
INSTANTIATE_TEST_SUITE_P(WholeGames, MotionRecognition, ::testing::Values(1u, 7u));

class FallingSunClick : public ::testing::TestWithParam<int> {};

TEST_P(FallingSunClick, LandsOnTheSunAtThisPlaySpeed) {
    sim::SimSettings noFile;
    LoadSettings(noFile);
    simrun::SimSession session(simrun::SimSession::Options{3, false, VARDEL_SOURCE_DIR "/res/bitmaps"});
    std::vector<std::string> lawnClicks;
    session.OnGameLog([&](const std::string& line) {
        if (line.find("\"event\":\"click\"") != std::string::npos && line.find("\"screen\":\"lawn\"") != std::string::npos)
            lawnClicks.push_back(line);
    });
    userSettings.playSpeed = GetParam();
    practice::Game& game = session.game.TheGame();
    game.GoTo(Screen::Lawn, session.game.Now());
    // Suns that fall for longer than the test lasts, at different places.
    const int32_t top = practice::kLawnAnchor.y + 72;
    for (int32_t i = 0; i < 4; ++i) {
        const Point at{practice::kLawnAnchor.x + 60 + i * 110, top};
        game.AddSun(practice::Sun{at, i % 3, top + 300, top});
    }
    session.Start();
    session.RunFor(1000);
    ASSERT_TRUE(session.assistant.screen.IsAreaLocated());
    session.PressAutoPlay();
    session.RunFor(6000);
    ASSERT_GE(lawnClicks.size(), 2u);
    for (const std::string& click : lawnClicks) EXPECT_NE(click.find("\"hit\":\"sun\""), std::string::npos) << click;
}

INSTANTIATE_TEST_SUITE_P(PlaySpeeds, FallingSunClick, ::testing::Values(1, 2, 5, 10));

}  // namespace
}  // namespace vardel
