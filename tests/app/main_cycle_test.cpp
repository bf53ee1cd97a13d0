// The main cycle on the in-memory desktop, in virtual time, against the practice game:
// statistics against the game's own log, the three ways of playing, the user's hand, the
// foreground keeper, a lost game window and the hand-over with the engine's worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "app/cycle_state.h"
#include "app/main_cycle.h"
#include "engine/engine_state.h"
#include "locate/game_area.h"
#include "practice/game.h"
#include "platform/sim/sim_settings.h"
#include "settings/settings.h"
#include "tools/sim/sim_session.h"

namespace vardel {
namespace {

using practice::Screen;
using simrun::SimSession;

constexpr uint64_t kMinute = 60'000;

class MainCycleTest : public ::testing::Test {
protected:
    // No settings file: the defaults. A test changes them before Start or while it runs;
    // the session puts the rest of the process-wide state at its start values.
    void SetUp() override {
        sim::SimSettings noFile;
        LoadSettings(noFile);
    }

    // The game is still unless a test needs it living: a lawn changes only when clicked.
    SimSession& Start(uint32_t thinkMs = 30, practice::Pace pace = practice::Pace::Still, bool chromium = false) {
        session = std::make_unique<SimSession>(SimSession::Options{5, chromium, VARDEL_SOURCE_DIR "/res/bitmaps", thinkMs, pace});
        MainCycle::Events events;
        events.autoPlayStopped = [this](StopReason r) { stops.push_back(r); };
        events.windowMovedAside = [this](const Rect& r, bool) { asides.push_back(r); };
        events.pressRefused = [this](Point, const std::string& cover) { refusedCovers.push_back(cover); };
        events.pressFoundNoGame = [this] { ++pressesFindingNoGame; };
        session->SetCycleEvents(events);
        session->Start();
        return *session;
    }
    // The game located, the user presses AutoPlay.
    SimSession& StartPlaying() {
        Start();
        session->RunFor(1000);
        session->PressAutoPlay();
        return *session;
    }
    // Runs in small steps until the condition holds; false when `limitMs` passed first.
    bool RunUntil(const std::function<bool()>& condition, uint64_t limitMs) {
        const uint64_t end = session->clock.Elapsed() + limitMs;
        while (!condition()) {
            if (session->clock.Elapsed() >= end) return false;
            session->RunFor(50);
        }
        return true;
    }
    void ShowScreen(Screen screen) {
        session->game.TheGame().GoTo(screen, session->game.Now());
        session->game.Refresh();
    }
    void ShowEndPanel(Screen screen, int32_t score, int32_t shownTokens) {
        session->game.TheGame().ShowEndNumbers(score, shownTokens);
        ShowScreen(screen);
    }
    // A lawn with nothing to do but, with `withSun`, one sun to collect.
    void ShowQuietLawn(bool withSun) {
        practice::Game& g = session->game.TheGame();
        g.ClearSuns();
        if (withSun) g.AddSun(practice::Sun{Point{400, 300}, 0});
        ShowScreen(Screen::Lawn);
    }
    // A small window of another program takes the foreground; it covers nothing of the game.
    WindowHandle OtherProgramInFront() {
        const WindowHandle other = session->desktop.CreateTopLevel({"Notes", "Notepad", Rect{1500, 700, 1700, 850}});
        session->desktop.SetForegroundWindow(other);
        return other;
    }
    void HoldPrimaryButton(Point at) {
        session->desktop.MoveUserCursor(at);
        session->desktop.PressPhysicalButton(MouseButton::Left, true);
    }
    // The screen of this anchor kind is located, and one more monitor tick has classified it.
    bool SeenAfterNextTick(int32_t kind) {
        if (!RunUntil([kind] { return locationState.anchorKind == kind && locationState.areaLocated; }, 5000)) return false;
        session->RunFor(kMonitorPeriodMs);
        return true;
    }
    bool GameInFront() const { return session->desktop.ForegroundWindow() == session->game.Frame(); }
    const std::string& PanelLine(int line) const { return session->window.Panel().PanelLine(line); }

    // Runs until the auto-play tick has fired once more (or auto-play has stopped), then
    // `ms` longer.
    void AfterNextAutoPlayTick(uint32_t ms) {
        const uint64_t fired = session->clock.FireCount(timer_ids::kAutoPlay);
        while (cycleState.autoPlay && session->clock.FireCount(timer_ids::kAutoPlay) == fired) session->RunFor(1);
        session->RunFor(ms);
    }
    Rect GameRect() const { return session->desktop.OuterRect(session->game.Frame()).value_or(Rect{}); }
    Rect OwnRect() const { return session->desktop.OuterRect(session->window.Dialog()).value_or(Rect{}); }
    // The anchor on the screen.
    Point AnchorOnScreen() const {
        const Rect game = GameRect();
        return Point{game.left + session->assistant.screen.anchorX, game.top + session->assistant.screen.anchorY};
    }

    std::unique_ptr<SimSession> session;
    std::vector<StopReason> stops;
    std::vector<Rect> asides;                // our window's rectangles after each move aside
    std::vector<std::string> refusedCovers;  // the window named by each refused press
    int pressesFindingNoGame = 0;
};

TEST_F(MainCycleTest, AutoPlayedGameCountsWhatThePracticeLogSays) {
    SimSession& s = Start(30, practice::Pace::Living);
    ASSERT_TRUE(RunUntil([&] { return s.assistant.screen.IsAreaLocated(); }, 2000));
    s.PressAutoPlay();
    ASSERT_TRUE(RunUntil([&] { return s.Truth().games >= 1; }, 10 * kMinute));
    s.RunFor(2000);  // the end panel is seen at the next step

    EXPECT_EQ(statistics.games, 1);
    EXPECT_EQ(statistics.games, s.Truth().games);
    EXPECT_EQ(statistics.hiScore, s.Truth().hiScore);
    EXPECT_EQ(statistics.tokens, s.Truth().tokens);
    EXPECT_GT(statistics.tokens, 0);
    EXPECT_EQ(PanelLine(kGamesLine), "Games: 1");
    EXPECT_EQ(PanelLine(kHiScoreLine), "HiScore: " + std::to_string(s.Truth().hiScore));
    EXPECT_EQ(PanelLine(kTokensLine), "Tokens: " + std::to_string(s.Truth().tokens));
    EXPECT_EQ(PanelLine(kStatusLine), "Playing...");
    EXPECT_GT(s.Clicks().clicks, 20);
    EXPECT_EQ(s.Clicks().outsideGame, 0);
    EXPECT_TRUE(stops.empty());
}

TEST_F(MainCycleTest, AnEndScreenCountsOnceAndAgainOnlyAfterItWasGoneWithTheGameInFront) {
    SimSession& s = Start();
    userSettings.alwaysHint = false;
    ShowEndPanel(Screen::GameEnd, 300, 7);
    s.RunFor(5000);  // ten monitor ticks on the same end screen
    EXPECT_EQ(statistics.games, 1);
    EXPECT_EQ(statistics.tokens, 7);

    // Gone, but only while another program is in front: not re-armed.
    const WindowHandle other = OtherProgramInFront();
    ShowScreen(Screen::Title);
    ASSERT_TRUE(SeenAfterNextTick(kTitleAnchor));
    ShowEndPanel(Screen::GameEnd, 400, 5);
    s.desktop.SetForegroundWindow(s.game.Frame());
    ASSERT_TRUE(SeenAfterNextTick(kEndPanelAnchor));
    EXPECT_EQ(statistics.games, 1);
    EXPECT_EQ(statistics.tokens, 7);

    // Gone while the game is in front: the next one counts.
    s.desktop.Close(other);
    ShowScreen(Screen::Title);
    ASSERT_TRUE(SeenAfterNextTick(kTitleAnchor));
    ShowEndPanel(Screen::GameEnd, 250, 3);
    ASSERT_TRUE(SeenAfterNextTick(kEndPanelAnchor));
    EXPECT_EQ(statistics.games, 2);
    EXPECT_EQ(statistics.tokens, 10);
    EXPECT_EQ(statistics.hiScore, 300);
    EXPECT_EQ(PanelLine(kHiScoreLine), "HiScore: 300");
    EXPECT_EQ(s.Clicks().clicks, 0);  // monitoring never clicks
}

TEST_F(MainCycleTest, ALevelsEndPanelAddsTokensAndCanRaiseTheBestScoreButIsNoGame) {
    SimSession& s = Start();
    ShowEndPanel(Screen::LevelEnd, 520, 9);
    s.RunFor(2000);
    EXPECT_EQ(statistics.games, 0);
    EXPECT_EQ(statistics.tokens, 9);
    EXPECT_EQ(statistics.hiScore, 520);
    EXPECT_EQ(PanelLine(kGamesLine), "Games: 0");
    EXPECT_EQ(PanelLine(kTokensLine), "Tokens: 9");
}

TEST_F(MainCycleTest, ShowHintShowsTheNextClickWithoutClicking) {
    SimSession& s = Start();
    userSettings.alwaysHint = false;
    s.RunFor(1000);
    ASSERT_TRUE(s.assistant.screen.IsAreaLocated());
    const auto markers = [&] {
        return std::count_if(s.LastPaint().begin(), s.LastPaint().end(),
                             [](const DisplayDrawStep& step) { return step.kind == DisplayDrawStep::Kind::Marker; });
    };
    ASSERT_EQ(markers(), 0);

    s.PressShowHint();  // the title's button is answered at once
    EXPECT_EQ(markers(), 1);
    s.RunFor(1000);
    EXPECT_EQ(s.Clicks().clicks, 0);
    EXPECT_EQ(s.game.TheGame().CurrentScreen(), Screen::Title);
}

// Each tick reads the game window from the screen once: the tick that locates the game
// classifies from the capture of its location pass; an auto-play tick reads once before
// its clicks, and the poll that plays a decided move reads again (after a wait). Before
// each press only the anchor's box is read, to see that the page is still where it was.
TEST_F(MainCycleTest, EveryTickReadsTheScreenAtMostOnce) {
    SimSession& s = Start(30, practice::Pace::Living);
    std::map<std::pair<uint32_t, uint64_t>, int> reads;  // (timer, its firing) -> window reads
    s.desktop.SetCaptureListener([&](const Rect& read) {
        if (read.InclusiveWidth() <= 2 * kAnchorBoxHalf + 1) return;  // a press's look at the anchor
        const uint32_t timer = s.clock.FiringTimer();
        ++reads[{timer, s.clock.FireCount(timer)}];
    });
    const auto readsOf = [&](uint32_t timer) {
        std::vector<int> counts;
        for (const auto& [tick, n] : reads)
            if (tick.first == timer) counts.push_back(n);
        return counts;
    };
    s.RunFor(3000);
    ASSERT_TRUE(s.assistant.screen.IsAreaLocated());
    // Every monitor tick had the game window, the one that located it too.
    EXPECT_EQ(readsOf(timer_ids::kMonitor), std::vector<int>(s.clock.FireCount(timer_ids::kMonitor), 1));

    s.PressAutoPlay();
    s.RunFor(30'000);
    ASSERT_GT(s.Clicks().clicks, 5);
    for (uint32_t timer : {timer_ids::kAutoPlay, timer_ids::kAutoPlayPoll}) {
        const std::vector<int> counts = readsOf(timer);
        EXPECT_FALSE(counts.empty()) << timer;
        EXPECT_EQ(std::count(counts.begin(), counts.end(), 1), std::ssize(counts)) << timer;
    }
}

TEST_F(MainCycleTest, PlayHintPlaysOneMoveAndStops) {
    SimSession& s = Start();
    s.RunFor(1000);
    s.PressPlayHint();
    ASSERT_TRUE(cycleState.autoPlay);
    ASSERT_TRUE(RunUntil([] { return !cycleState.autoPlay; }, 10'000));
    EXPECT_EQ(s.Clicks().clicks, 1);
    EXPECT_EQ(s.game.TheGame().CurrentScreen(), Screen::Menu);
    EXPECT_EQ(stops, std::vector<StopReason>{StopReason::PlayHint});
    s.RunFor(5000);
    EXPECT_EQ(s.Clicks().clicks, 1);
}

TEST_F(MainCycleTest, PlayHintWithNothingToPlayStopsAtTheFirstStepThreeSecondsAfterThePress) {
    SimSession& s = Start();
    ShowQuietLawn(false);
    s.RunFor(1000);
    ASSERT_TRUE(s.assistant.screen.IsAreaLocated());
    const uint64_t pressed = s.clock.Elapsed();
    s.PressPlayHint();
    ASSERT_TRUE(RunUntil([] { return !cycleState.autoPlay; }, 10'000));
    const uint64_t ranFor = s.clock.Elapsed() - pressed;
    EXPECT_GE(ranFor, 3000u);
    EXPECT_LE(ranFor, 3000u + 2 * kPlaySpeedUnitMs * kDefaultPlaySpeed);
    EXPECT_EQ(s.Clicks().clicks, 0);
    EXPECT_EQ(stops, std::vector<StopReason>{StopReason::PlayHint});
}

struct HoldCase {
    const char* name;
    bool onAutoPlayButton;
    int32_t jitter;  // every 100 ms the hand is this far right of where it was held, or back
    int32_t drift;   // every 100 ms the hand moves on this far right
    bool stops;
};

class HoldToStopTest : public MainCycleTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldToStopTest, HoldingStillForThreeSecondsStopsAutoPlay) {
    const HoldCase& c = GetParam();
    SimSession& s = StartPlaying();
    s.RunFor(2000);
    ASSERT_TRUE(cycleState.autoPlay);
    const Point held = c.onAutoPlayButton ? s.window.ButtonCentre(SkinButton::AutoPlay) : Point{700, 900};
    HoldPrimaryButton(held);
    const auto moveHand = [&](int step) {
        s.desktop.MoveUserCursor(Point{held.x + step * c.drift + (step % 2) * c.jitter, held.y});
        s.RunFor(100);
    };
    int step = 0;
    while (step < 28) moveHand(++step);  // 2.8 s: never yet
    EXPECT_TRUE(cycleState.autoPlay);
    while (step < 60) moveHand(++step);
    EXPECT_EQ(!cycleState.autoPlay, c.stops);
    if (c.stops) {
        EXPECT_EQ(stops, std::vector<StopReason>{StopReason::Hold});
    }
}

INSTANTIATE_TEST_SUITE_P(Hands, HoldToStopTest,
                         ::testing::Values(HoldCase{"Still", false, 0, 0, true}, HoldCase{"TremblingWithinFifteenPixels", false, 14, 0, true},
                                           HoldCase{"OnTheAutoPlayButton", true, 0, 0, false},
                                           HoldCase{"MovingOnMoreThanFifteenPixelsATick", false, 0, 4, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// A hold is timed from the first tick that sees it: presses shorter than three seconds
// never stop auto-play, however near an earlier hold they begin and whatever the tick's
// period; a still hold of three seconds always does.
struct BriefPressCase {
    int speed;
    uint32_t pressMs;
    uint32_t afterTickMs;  // the press begins this long after an auto-play tick
};

class BriefPressTest : public MainCycleTest, public ::testing::WithParamInterface<BriefPressCase> {};

TEST_P(BriefPressTest, PressesNearAnEarlierHoldNeverStopButAStillHoldDoes) {
    const BriefPressCase& c = GetParam();
    userSettings.playSpeed = c.speed;
    SimSession& s = StartPlaying();
    const Point spot{700, 900};
    const auto release = [&] { s.desktop.PressPhysicalButton(MouseButton::Left, false); };
    // An earlier press at the spot, seen by one tick: the hold was last seen to start there.
    AfterNextAutoPlayTick(10);
    HoldPrimaryButton(spot);
    AfterNextAutoPlayTick(10);
    release();
    for (int press = 0; press < 4; ++press) {
        AfterNextAutoPlayTick(c.afterTickMs);
        HoldPrimaryButton(Point{spot.x + 6, spot.y - 4});
        s.RunFor(c.pressMs);
        release();
    }
    EXPECT_TRUE(cycleState.autoPlay);
    EXPECT_TRUE(stops.empty());

    HoldPrimaryButton(Point{spot.x + 6, spot.y - 4});
    s.RunFor(3000 + 2 * static_cast<uint32_t>(c.speed) * kPlaySpeedUnitMs + 200);
    EXPECT_FALSE(cycleState.autoPlay);
    EXPECT_EQ(stops, std::vector<StopReason>{StopReason::Hold});
}

INSTANTIATE_TEST_SUITE_P(Speeds, BriefPressTest,
                         ::testing::Values(BriefPressCase{1, 2950, 100}, BriefPressCase{2, 2950, 100},
                                           BriefPressCase{10, 2950, 100}, BriefPressCase{10, 200, 2910}),
                         [](const auto& param) {
                             return "Speed" + std::to_string(param.param.speed) + "Press" +
                                    std::to_string(param.param.pressMs) + "Ms";
                         });

TEST_F(MainCycleTest, PlayTimeLimitFinishesTheGameThenStopsAtTheEndScreen) {
    userSettings.playTime = 0;
    SimSession& s = StartPlaying();
    EXPECT_TRUE(s.clock.IsArmed(timer_ids::kPlayTimeLimit));
    // The hour is up during the game's second lawn, after its first level's end panel.
    const practice::Game& game = s.game.TheGame();
    ASSERT_TRUE(RunUntil([&] { return game.CurrentScreen() == Screen::Lawn && game.Night(); }, 10 * kMinute));
    s.assistant.cycle.OnTimer(timer_ids::kPlayTimeLimit);
    EXPECT_FALSE(userSettings.alwaysPlayAgain);
    ASSERT_TRUE(RunUntil([] { return !cycleState.autoPlay; }, 10 * kMinute));
    EXPECT_EQ(s.game.TheGame().CurrentScreen(), Screen::GameEnd);
    EXPECT_EQ(s.Truth().games, 1);
    EXPECT_EQ(statistics.games, 1);
    EXPECT_EQ(stops, std::vector<StopReason>{StopReason::PlayTimeLimit});
    EXPECT_TRUE(userSettings.alwaysPlayAgain);  // stopping puts it back on while a limit is set

    const int64_t clicks = s.Clicks().clicks;
    s.RunFor(5000);
    EXPECT_EQ(s.Clicks().clicks, clicks);  // "Play again" is not pressed

    userSettings.alwaysPlayAgain = false;
    s.PressAutoPlay();
    EXPECT_TRUE(userSettings.alwaysPlayAgain);
    EXPECT_TRUE(s.clock.IsArmed(timer_ids::kPlayTimeLimit));
    ASSERT_TRUE(RunUntil([&] { return s.Truth().games == 2; }, 10 * kMinute));
}

// The options dialog's OK reloads the file, which says "always play again"; the stop the
// limit has set for the game's end still comes.
TEST_F(MainCycleTest, ReloadedSettingsKeepThePlayTimeLimitsPendingStop) {
    SimSession& s = Start();
    s.settings.PutFile(CConfig(s.settings).path, "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=0\r\n");
    s.assistant.cycle.ReloadSettings();
    s.RunFor(1000);
    s.PressAutoPlay();
    const practice::Game& game = s.game.TheGame();
    ASSERT_TRUE(RunUntil([&] { return game.CurrentScreen() == Screen::Lawn && game.Night(); }, 10 * kMinute));
    s.assistant.cycle.OnTimer(timer_ids::kPlayTimeLimit);
    s.assistant.cycle.ReloadSettings();
    ASSERT_TRUE(RunUntil([] { return !cycleState.autoPlay; }, 10 * kMinute));
    EXPECT_EQ(game.CurrentScreen(), Screen::GameEnd);
    EXPECT_EQ(s.Truth().games, 1);
    EXPECT_EQ(stops, std::vector<StopReason>{StopReason::PlayTimeLimit});
}

// Whichever program reloads them (the options dialog's OK, the Linux program's look at the
// file), the engine decides afresh under the new settings.
TEST_F(MainCycleTest, ReloadedSettingsHaveTheEngineDecideAfresh) {
    SimSession& s = Start();
    engineState.settingsChanged = false;
    s.assistant.cycle.ReloadSettings();
    EXPECT_TRUE(engineState.settingsChanged);
}

TEST_F(MainCycleTest, NeverStopArmsNoLimitAndKillsARunningOne) {
    userSettings.playTime = 2;
    SimSession& s = StartPlaying();
    ASSERT_TRUE(s.clock.IsArmed(timer_ids::kPlayTimeLimit));
    userSettings.playTime = kNoPlayTimeLimit;
    s.assistant.cycle.ArmPlayTimeLimit();
    EXPECT_FALSE(s.clock.IsArmed(timer_ids::kPlayTimeLimit));
}

TEST(PlayTimeLimitTest, PeriodsOfThePlayTimeSetting) {
    constexpr uint32_t kHour = 3'600'000;
    const struct {
        int playTime;
        PlayTimeLimit limit;
    } cases[] = {{0, {true, kHour}},       {1, {true, 2 * kHour}},  {2, {true, 4 * kHour}}, {3, {true, 8 * kHour}},
                 {4, {true, 16 * kHour}},  {5, {true, 24 * kHour}}, {6, {true, 0}},         {7, {false, 0}},
                 {-1, {false, 0}}};
    for (const auto& c : cases) {
        const PlayTimeLimit limit = PlayTimeLimitFor(c.playTime);
        EXPECT_EQ(limit.change, c.limit.change) << c.playTime;
        EXPECT_EQ(limit.periodMs, c.limit.periodMs) << c.playTime;
    }
}

class AutoPlayPeriodTest : public MainCycleTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoPlayPeriodTest, FirstTickAfterHalfASecondThenEveryPlaySpeedTimes301Ms) {
    userSettings.playSpeed = GetParam();
    SimSession& s = StartPlaying();
    const uint64_t pressed = s.clock.Elapsed();
    // The user rests the held mouse on the AutoPlay button: nothing is searched or
    // clicked, and the hold never stops auto-play, so the ticks keep their own time.
    HoldPrimaryButton(s.window.ButtonCentre(SkinButton::AutoPlay));
    const uint64_t period = static_cast<uint64_t>(userSettings.playSpeed) * 301;
    const auto firedAt = [&](uint64_t sincePress) {
        s.RunFor(static_cast<uint32_t>(pressed + sincePress - s.clock.Elapsed()));
        return s.clock.FireCount(timer_ids::kAutoPlay);
    };
    EXPECT_EQ(firedAt(499), 0u);
    EXPECT_EQ(firedAt(500), 1u);
    EXPECT_EQ(firedAt(500 + period - 1), 1u);
    EXPECT_EQ(firedAt(500 + period), 2u);
    EXPECT_EQ(firedAt(500 + 3 * period), 4u);
    EXPECT_TRUE(cycleState.autoPlay);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AutoPlayPeriodTest, ::testing::Values(1, 2, 10));

TEST_F(MainCycleTest, ForegroundKeeperBringsTheGameBackAboutThreeSecondsLater) {
    SimSession& s = StartPlaying();
    // Steady: the game in front and located, no loss of the foreground pending.
    ASSERT_TRUE(RunUntil([&] { return !cycleState.foregroundPending && s.assistant.screen.IsGameForeground(); }, 10'000));
    OtherProgramInFront();
    const int64_t clicks = s.Clicks().clicks;
    s.RunFor(2950);
    EXPECT_FALSE(GameInFront());
    EXPECT_EQ(s.Clicks().clicks, clicks);  // nothing is clicked into another program's window
    s.RunFor(600);
    EXPECT_TRUE(GameInFront());
}

TEST_F(MainCycleTest, ForegroundKeeperWaitsWhileTheButtonIsHeld) {
    SimSession& s = StartPlaying();
    s.RunFor(3000);
    HoldPrimaryButton(s.window.ButtonCentre(SkinButton::AutoPlay));
    OtherProgramInFront();
    s.RunFor(8000);
    EXPECT_FALSE(GameInFront());
    s.desktop.PressPhysicalButton(MouseButton::Left, false);
    s.RunFor(4000);
    EXPECT_TRUE(GameInFront());
    EXPECT_TRUE(cycleState.autoPlay);
}

// Windows gives the foreground only to the program in front or the one that received the
// last input: refused, nothing can be played, and the status line asks the user to click
// the game; once the game is in front, play goes on.
TEST_F(MainCycleTest, AForegroundRefusedAsksForAClickOnTheGameAndPlayGoesOnOnceItIsInFront) {
    SimSession& s = Start();
    s.RunFor(1000);
    ASSERT_TRUE(s.assistant.screen.IsAreaLocated());
    OtherProgramInFront();
    s.desktop.SetForegroundRefused(true);
    s.PressAutoPlay();
    ASSERT_TRUE(cycleState.autoPlay);
    for (int i = 0; i < 3; ++i) {
        s.RunFor(2000);
        EXPECT_EQ(PanelLine(kStatusLine), "Click the game to go on");
    }
    EXPECT_EQ(s.Clicks().clicks, 0);

    // The user's click on the game brings it in front, as the system allows the user.
    s.desktop.SetForegroundRefused(false);
    s.desktop.SetForegroundWindow(s.game.Frame());
    s.desktop.SetForegroundRefused(true);
    ASSERT_TRUE(RunUntil([&] { return s.Clicks().clicks > 0; }, 10'000));
    s.RunFor(kMonitorPeriodMs);
    EXPECT_NE(PanelLine(kStatusLine), "Click the game to go on");
    EXPECT_TRUE(cycleState.autoPlay);
}

// Windows drops synthetic input to a window of a more privileged process (a browser run as
// administrator) without a word: the status line says so while the game is found there.
TEST_F(MainCycleTest, AGameInAMorePrivilegedBrowserIsToldOnTheStatusLine) {
    SimSession& s = Start();
    s.desktop.SetMorePrivileged(s.game.Frame(), true);
    s.RunFor(1000);
    ASSERT_TRUE(s.assistant.screen.IsAreaLocated());
    EXPECT_EQ(PanelLine(kStatusLine), "The game's browser runs as administrator: no click reaches it");
    s.PressAutoPlay();
    s.RunFor(1000);
    EXPECT_EQ(PanelLine(kStatusLine), "The game's browser runs as administrator: no click reaches it");
}

// A hold seen by an earlier run is timed afresh by the next one: from the first tick of
// the new run that sees it.
TEST_F(MainCycleTest, AHoldSeenByAnEarlierRunIsTimedFromTheNextRunsFirstTick) {
    userSettings.playSpeed = 1;
    SimSession& s = StartPlaying();
    const Point spot{700, 900};
    AfterNextAutoPlayTick(10);
    HoldPrimaryButton(spot);
    AfterNextAutoPlayTick(10);  // the run sees the hold
    s.assistant.cycle.ToggleAutoPlay();   // stopped and started again (the tray's menu), the hand still holding
    ASSERT_FALSE(cycleState.autoPlay);
    s.assistant.cycle.ToggleAutoPlay();
    ASSERT_TRUE(cycleState.autoPlay);
    s.desktop.MoveUserCursor(spot);  // the start lifted the cursor; the holding hand has it
    // Ticks at 500 ms and every 301 ms after: the first to see the hold is at 500, so the
    // 3 s are up at the tick at 3510 ms, not at 3209.
    s.RunFor(3400);
    EXPECT_TRUE(cycleState.autoPlay);
    s.RunFor(200);
    EXPECT_FALSE(cycleState.autoPlay);
    EXPECT_EQ(stops, (std::vector<StopReason>{StopReason::Button, StopReason::Hold}));
}

// A Play Hint whose press was not made plays nothing: the status line says so, and the
// next press tries again.
TEST_F(MainCycleTest, APlayHintWhosePressWasNotMadeSaysSoAndTheNextPressPlays) {
    SimSession& s = Start();
    s.RunFor(1000);
    s.desktop.SetCursorLag(1000);  // the system holds the move back past the wait
    s.PressPlayHint();
    ASSERT_TRUE(RunUntil([] { return !cycleState.autoPlay; }, 10'000));
    EXPECT_EQ(s.Clicks().clicks, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(PanelLine(kStatusLine), "Play Hint played nothing: press it again");
        s.RunFor(2000);
    }
    s.desktop.SetCursorLag(0);
    s.PressPlayHint();
    ASSERT_TRUE(RunUntil([] { return !cycleState.autoPlay; }, 10'000));
    EXPECT_EQ(s.Clicks().clicks, 1);
    EXPECT_EQ(s.game.TheGame().CurrentScreen(), Screen::Menu);
    s.RunFor(kMonitorPeriodMs);
    EXPECT_NE(PanelLine(kStatusLine), "Play Hint played nothing: press it again");
}

TEST_F(MainCycleTest, AGameWindowClosedMidRunStopsAutoPlayAndNothingIsClickedAfter) {
    SimSession& s = StartPlaying();
    ASSERT_TRUE(RunUntil([&] { return s.game.TheGame().CurrentScreen() == Screen::Lawn; }, 2 * kMinute));
    s.desktop.Close(s.game.Frame());
    const int64_t clicks = s.Clicks().clicks;
    s.RunFor(3000);
    EXPECT_FALSE(cycleState.autoPlay);
    EXPECT_EQ(stops, std::vector<StopReason>{StopReason::GameLost});
    EXPECT_EQ(PanelLine(kStatusLine), "Game Not Found");
    EXPECT_EQ(s.Clicks().clicks, clicks);
}

// Each press of the three buttons that finds no located game is told, so the program can
// show what it sees; a press that finds the game is not.
TEST_F(MainCycleTest, APressThatFindsNoGameIsTold) {
    SimSession& s = Start();
    s.RunFor(1000);
    s.PressAutoPlay();
    EXPECT_TRUE(cycleState.autoPlay);
    s.assistant.cycle.ToggleAutoPlay();
    EXPECT_EQ(pressesFindingNoGame, 0);
    s.desktop.Close(s.game.Frame());
    s.RunFor(1000);
    s.PressShowHint();
    s.PressPlayHint();
    s.PressAutoPlay();
    EXPECT_EQ(pressesFindingNoGame, 3);
    EXPECT_FALSE(cycleState.autoPlay);
}

TEST_F(MainCycleTest, NoStepStartsWhileTheWorkerThinks) {
    userSettings.playSpeed = 1;
    userSettings.alwaysHint = false;  // only auto-play asks the engine
    SimSession& s = Start(2000);
    ShowQuietLawn(true);
    s.RunFor(1000);
    s.PressAutoPlay();
    ASSERT_TRUE(RunUntil([] { return handOver.engineBusy.load(); }, 3000));
    EXPECT_FALSE(s.assistant.cycle.StepReady());
    const int64_t paints = s.Paints();
    const uint64_t ticks = s.clock.FireCount(timer_ids::kAutoPlay);
    s.RunFor(1900);
    EXPECT_TRUE(handOver.engineBusy.load());
    EXPECT_GE(s.clock.FireCount(timer_ids::kAutoPlay), ticks + 5);  // ticks came ...
    EXPECT_EQ(s.Paints(), paints);                                  // ... and classified nothing
    EXPECT_EQ(s.Clicks().clicks, 0);
    ASSERT_TRUE(RunUntil([&] { return s.Clicks().clicks > 0; }, 1000));  // then the sun is collected
    EXPECT_TRUE(s.assistant.cycle.StepReady());
}

TEST_F(MainCycleTest, StoppingWhileTheWorkerThinksPlaysNothingAndTheStepReturns) {
    userSettings.alwaysHint = false;
    SimSession& s = Start(2000);
    ShowQuietLawn(true);
    s.RunFor(1000);
    s.PressAutoPlay();
    ASSERT_TRUE(RunUntil([] { return handOver.engineBusy.load(); }, 3000));
    s.PressAutoPlay();
    EXPECT_FALSE(cycleState.autoPlay);
    EXPECT_TRUE(s.clock.IsArmed(timer_ids::kAutoPlayPoll));
    s.RunFor(3000);
    EXPECT_FALSE(handOver.engineBusy.load());
    EXPECT_FALSE(s.clock.IsArmed(timer_ids::kAutoPlayPoll));
    EXPECT_TRUE(s.assistant.cycle.StepReady());
    EXPECT_EQ(s.Clicks().clicks, 0);
    EXPECT_EQ(stops, std::vector<StopReason>{StopReason::Button});
}

// A worker started by the monitor tick on one screen is still thinking when auto-play's
// first tick sees another: its move is not played there; the new screen's is.
TEST_F(MainCycleTest, AMoveDecidedForAnEarlierScreenIsNeverPlayedOnANewerOne) {
    SimSession& s = Start(800);
    ShowQuietLawn(true);
    ASSERT_TRUE(RunUntil([] { return handOver.engineBusy.load(); }, 3000));  // deciding for the sun
    const Rect page = s.game.PageRect();
    const Point sunOnScreen{page.left + 400, page.top + 300};
    ShowScreen(Screen::ChooseSeeds);
    s.PressAutoPlay();
    std::vector<Point> presses;
    while (s.Clicks().clicks == 0 && s.clock.Elapsed() < 20'000) {
        s.clock.RunFor(10);
        for (const sim::InputEvent& e : s.desktop.InjectedInput())
            if (e.kind == sim::InputEvent::Kind::ButtonDown) presses.push_back(e.cursor);
        s.RunFor(0);
    }
    ASSERT_FALSE(presses.empty());
    for (const Point p : presses) {
        EXPECT_FALSE(std::abs(p.x - sunOnScreen.x) <= 12 && std::abs(p.y - sunOnScreen.y) <= 12)
            << "the sun's move was played on the seed choice at " << p.x << "," << p.y;
    }
    EXPECT_EQ(s.game.TheGame().CurrentScreen(), Screen::ChooseSeeds);
    EXPECT_EQ(s.Clicks().outsideGame, 0);
}

// Play Hint with a slow worker: the one move it decides is played, then the run ends.
TEST_F(MainCycleTest, PlayHintWithASlowWorkerPlaysItsMove) {
    userSettings.alwaysHint = false;
    SimSession& s = Start(600);
    ShowQuietLawn(true);
    s.RunFor(1000);
    s.PressPlayHint();
    ASSERT_TRUE(RunUntil([] { return !cycleState.autoPlay; }, 10'000));
    EXPECT_EQ(s.Clicks().clicks, 1);
    EXPECT_TRUE(s.game.TheGame().Suns().empty());
    EXPECT_EQ(stops, std::vector<StopReason>{StopReason::PlayHint});
}

TEST_F(MainCycleTest, TheTokenTotalStopsAtTheLargestCount) {
    SimSession& s = Start();
    statistics.tokens = std::numeric_limits<int32_t>::max() - 4;
    ShowEndPanel(Screen::GameEnd, 300, 9);
    s.RunFor(2000);
    EXPECT_EQ(statistics.games, 1);
    EXPECT_EQ(statistics.tokens, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PanelLine(kTokensLine), "Tokens: 2147483647");
}

// Our window over the game when auto-play starts goes beside the game: the nearest side
// with room, wholly on the work area; the user may put it back, and it stays there until
// the next start.
TEST_F(MainCycleTest, OurWindowOverTheGameGoesBesideItAtTheStartAndStaysWhereTheUserPutsIt) {
    SimSession& s = Start();
    s.desktop.SetWorkArea(Rect{0, 0, 1920, 1040});
    s.RunFor(1000);
    ASSERT_TRUE(s.assistant.screen.IsAreaLocated());
    const Point overTheLawn{GameRect().right - 300, GameRect().bottom - 340};  // the anchor stays clear
    s.desktop.Move(s.window.Dialog(), overTheLawn);
    s.RunFor(1000);
    EXPECT_TRUE(asides.empty());  // located: monitoring leaves it be
    s.PressAutoPlay();
    ASSERT_TRUE(cycleState.autoPlay);
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(asides[0], OwnRect());
    EXPECT_EQ(OwnRect().left, GameRect().right);
    EXPECT_LE(OwnRect().bottom, 1040);

    s.desktop.Move(s.window.Dialog(), overTheLawn);  // the user puts it back
    s.RunFor(5000);
    EXPECT_EQ(asides.size(), 1u);
    s.PressAutoPlay();  // stops
    s.PressAutoPlay();  // starts again: aside again
    EXPECT_EQ(asides.size(), 2u);
    EXPECT_FALSE(OwnRect().left < GameRect().right && OwnRect().top < GameRect().bottom);
}

// A game window with invisible resize borders (Windows 10 and 11): our window goes beside
// its drawn frame, over the border, not a border's width away from the game.
TEST_F(MainCycleTest, OurWindowGoesBesideTheGamesDrawnFrame) {
    SimSession& s = Start();
    s.desktop.SetWorkArea(Rect{0, 0, 1920, 1040});
    constexpr int32_t kBorder = 7;
    s.desktop.SetInvisibleBorder(s.game.Frame(), kBorder);
    s.RunFor(1000);
    ASSERT_TRUE(s.assistant.screen.IsAreaLocated());
    s.desktop.Move(s.window.Dialog(), Point{GameRect().right - 300, GameRect().bottom - 340});
    s.PressAutoPlay();
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(OwnRect().left, GameRect().right - kBorder);
}

// Play Hint pressed while our window, put back over the anchor by the user, hides the
// game: the press puts the window beside the game, so the game is found again and played.
TEST_F(MainCycleTest, PlayHintPutsOurWindowBesideAGameItHides) {
    SimSession& s = Start();
    ShowQuietLawn(true);
    ASSERT_TRUE(RunUntil([&] { return s.assistant.screen.IsAreaLocated(); }, 5000));
    const Point anchor = AnchorOnScreen();
    const Point overTheAnchor{anchor.x - OwnRect().Width() / 2, anchor.y - OwnRect().Height() / 2};
    s.desktop.Move(s.window.Dialog(), overTheAnchor);
    ASSERT_TRUE(RunUntil([&] { return asides.size() == 1u; }, 5000));  // the game lost: aside once
    s.desktop.Move(s.window.Dialog(), overTheAnchor);                   // the user puts it back
    s.RunFor(3000);
    ASSERT_EQ(asides.size(), 1u);
    ASSERT_FALSE(s.assistant.screen.IsAreaLocated());

    const int64_t clicks = s.Clicks().clicks;
    s.PressPlayHint();
    EXPECT_EQ(asides.size(), 2u);
    // The search takes a zone a pass; once the game is found again a press plays the hint.
    ASSERT_TRUE(RunUntil([&] { return s.assistant.screen.IsAreaLocated(); }, 5000));
    s.PressPlayHint();
    EXPECT_TRUE(RunUntil([&] { return s.Clicks().clicks > clicks; }, 5000));
    EXPECT_EQ(s.Clicks().outsideGame, 0);
}

// A window over the game takes no press, the status line tells when it hides the game,
// and play goes on once it has moved away.
enum class Cover { OurWindow, OtherProgram, Taskbar, GamePopup };
enum class Spot { Anchor, DecidedMove, EndScreenButton };
struct CoverCase {
    const char* name;
    Cover cover;
    Spot spot;
    const char* status;
};

class CoverTest : public MainCycleTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverTest, NoPressLandsOnAWindowOverTheGame) {
    const CoverCase& c = GetParam();
    userSettings.alwaysHint = false;  // the first decision is auto-play's
    SimSession& s = Start(510);
    if (c.spot == Spot::EndScreenButton) ShowEndPanel(Screen::GameEnd, 300, 5);
    else ShowQuietLawn(true);
    ASSERT_TRUE(RunUntil([&] { return s.assistant.screen.IsAreaLocated(); }, 5000));
    s.RunFor(kMonitorPeriodMs);  // classified, so the end screen's button is known
    const std::string coverTitle = c.cover == Cover::OurWindow      ? "Vardel"
                                   : c.cover == Cover::OtherProgram ? "Notes"
                                   : c.cover == Cover::Taskbar      ? "Taskbar"
                                                                    : "Zoom";
    WindowHandle cover = s.window.Dialog();
    if (c.cover != Cover::OurWindow) {
        sim::SimWindowSpec spec{coverTitle, "Other", Rect{1500, 700, 1700, 850}};
        spec.topMost = c.cover != Cover::GamePopup;
        spec.shell = c.cover == Cover::Taskbar;
        // The browser's own bubble over its page: a window the game window owns.
        if (c.cover == Cover::GamePopup) spec.owner = s.game.Frame();
        cover = s.desktop.CreateTopLevel(spec);
    }
    const Rect coverRect = s.desktop.OuterRect(cover).value_or(Rect{});
    const auto coverAt = [&](Point centre) {
        s.desktop.Move(cover, Point{centre.x - coverRect.Width() / 2, centre.y - coverRect.Height() / 2});
    };
    // Over the whole target (screen coordinates) with one of the cover's corners: the one
    // that leaves the anchor and the lawn's markers clear, so the game stays located and
    // its screen the same.
    const auto coverClearOfAnchor = [&](const Rect& target) {
        const Rect game = GameRect();
        const auto onScreen = [&](const Rect& r) {
            return Rect{game.left + r.left, game.top + r.top, game.left + r.right, game.top + r.bottom};
        };
        const Point anchor = AnchorOnScreen();
        const Rect keepClear[] = {Rect{anchor.x - 20, anchor.y - 20, anchor.x + 20, anchor.y + 20},
                                  onScreen(s.assistant.screen.regions[14]), onScreen(s.assistant.screen.regions[15])};
        const int32_t w = coverRect.Width();
        const int32_t h = coverRect.Height();
        for (const Point topLeft : {Point{target.left - 5, target.top - 5}, Point{target.right + 5 - w, target.top - 5},
                                    Point{target.left - 5, target.bottom + 5 - h},
                                    Point{target.right + 5 - w, target.bottom + 5 - h}}) {
            const Rect placed{topLeft.x, topLeft.y, topLeft.x + w, topLeft.y + h};
            if (std::none_of(std::begin(keepClear), std::end(keepClear), [&](const Rect& r) {
                    return r.left < placed.right && placed.left < r.right && r.top < placed.bottom && placed.top < r.bottom;
                })) {
                s.desktop.Move(cover, topLeft);
                return;
            }
        }
        FAIL() << "no corner of the cover leaves the anchor clear";
    };
    const Rect button = s.assistant.screen.regions[8];
    // Our window starts over the game, clear of the anchor: the start moves it aside, and
    // the user then puts it over the spot.
    if (c.cover == Cover::OurWindow) s.desktop.Move(cover, Point{GameRect().right - 300, GameRect().bottom - 340});
    s.PressAutoPlay();
    ASSERT_TRUE(cycleState.autoPlay);
    EXPECT_EQ(asides.size(), c.cover == Cover::OurWindow ? 1u : 0u);

    switch (c.spot) {
        case Spot::Anchor: coverAt(AnchorOnScreen()); break;
        case Spot::EndScreenButton:
            // The button lies on the bar that confirms the end panel's anchor: covered, the
            // game is no longer located, and nothing is pressed.
            coverClearOfAnchor(Rect{GameRect().left + button.left, GameRect().top + button.top,
                                    GameRect().left + button.right, GameRect().top + button.bottom});
            break;
        case Spot::DecidedMove: {
            // Over the point the worker decides, after it decided and before the move is played.
            ASSERT_TRUE(RunUntil([] { return handOver.engineBusy.load(); }, 3000));
            while (handOver.engineBusy.load()) s.RunFor(1);
            ASSERT_TRUE(s.clock.IsArmed(timer_ids::kAutoPlayPoll));
            const Point p{GameRect().left + handOver.decidedMove.Load().x, GameRect().top + handOver.decidedMove.Load().y};
            coverClearOfAnchor(Rect{p.x - 3, p.y - 3, p.x + 3, p.y + 3});
            break;
        }
    }
    s.RunFor(4000);
    EXPECT_EQ(s.Clicks().outsideGame, 0);
    EXPECT_EQ(PanelLine(kStatusLine), c.status);
    for (const std::string& refused : refusedCovers) EXPECT_EQ(refused, coverTitle);
    if (c.spot == Spot::DecidedMove) {
        EXPECT_FALSE(refusedCovers.empty());  // decided before the cover came, refused after
    }
    EXPECT_EQ(asides.size(), c.cover == Cover::OurWindow ? 1u : 0u);  // the user's place is kept
    EXPECT_TRUE(cycleState.autoPlay);

    const int64_t clicks = s.Clicks().clicks;
    s.desktop.Move(cover, Point{1500, 700});
    ASSERT_TRUE(RunUntil([&] { return s.Clicks().clicks > clicks; }, 10'000));
    EXPECT_EQ(s.Clicks().outsideGame, 0);
    EXPECT_TRUE(cycleState.autoPlay);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, CoverTest,
    ::testing::Values(CoverCase{"OurWindowOverTheAnchor", Cover::OurWindow, Spot::Anchor, "Game covered by Vardel"},
                      CoverCase{"OurWindowOverALawnPoint", Cover::OurWindow, Spot::DecidedMove, "Game covered by Vardel"},
                      CoverCase{"OurWindowOverTheEndScreenButton", Cover::OurWindow, Spot::EndScreenButton,
                                "Game covered by Vardel"},
                      CoverCase{"AnotherProgramsTopMostWindowOverTheAnchor", Cover::OtherProgram, Spot::Anchor,
                                "Game covered by Notes"},
                      // The user cannot move a taskbar: it is not named.
                      CoverCase{"ATaskbarOverTheAnchor", Cover::Taskbar, Spot::Anchor,
                                "Auto-play waits for the game to show again"},
                      CoverCase{"APopupOfTheGamesOwnOverALawnPoint", Cover::GamePopup, Spot::DecidedMove,
                                "Game covered by Zoom"}),
    [](const auto& param) { return std::string(param.param.name); });

// A maximised browser reaches past the screen's edges, all around the game. Our window,
// put by the user over the empty part of the page, covers nothing of the game: it stays
// where it is, and the game is played.
TEST_F(MainCycleTest, AMaximisedGameIsPlayedWithOurWindowLeftWhereTheUserPutItClearOfTheGame) {
    SimSession& s = Start();
    s.desktop.SetWorkArea(Rect{0, 0, 1920, 1040});
    s.desktop.SetRect(s.game.Frame(), Rect{-8, -8, 1928, 1048});
    const Rect clearOfTheGame{1600, 650, 1600 + OwnRect().Width(), 650 + OwnRect().Height()};
    s.desktop.Move(s.window.Dialog(), Point{clearOfTheGame.left, clearOfTheGame.top});
    ASSERT_TRUE(RunUntil([&] { return s.assistant.screen.IsAreaLocated(); }, 5000));
    s.RunFor(1000);
    s.PressAutoPlay();
    ASSERT_TRUE(cycleState.autoPlay);
    ASSERT_TRUE(RunUntil([&] { return s.Clicks().clicks >= 3; }, 20'000));
    EXPECT_TRUE(asides.empty());
    EXPECT_EQ(OwnRect(), clearOfTheGame);
    EXPECT_EQ(PanelLine(kStatusLine), "Playing...");
    EXPECT_EQ(s.Clicks().outsideGame, 0);
}

// A maximised window of another program, with no game in it, is taken for the game
// window (the topmost large one) but never moves our window, nor does our window over
// it count as covering a game.
TEST_F(MainCycleTest, AMaximisedWindowWithNoGameNeverMovesOurWindow) {
    SimSession& s = Start();
    s.desktop.SetWorkArea(Rect{0, 0, 1920, 1040});
    s.desktop.CreateTopLevel({"Report - Editor", "Editor", Rect{-8, -8, 1928, 1048}});
    s.desktop.BringToTop(s.window.Dialog());
    const Rect before = OwnRect();
    s.RunFor(5000);
    s.PressAutoPlay();
    s.RunFor(1000);
    EXPECT_FALSE(cycleState.autoPlay);
    EXPECT_TRUE(asides.empty());
    EXPECT_EQ(OwnRect(), before);
    EXPECT_TRUE(PanelLine(kStatusLine) == status_texts::kSearching ||
                PanelLine(kStatusLine) == status_texts::kSearchingZoomReset)
        << PanelLine(kStatusLine);
}

// On a display scaled to 125 or 150 per cent the browser draws the page larger, and no
// reference bitmap matches it at 100 per cent. Vardel offers to set the zoom and sends no
// key until the player presses AutoPlay; then the zoom goes to the step that undoes the
// scale, and the game is found and played. Where no step does, the status line says at
// which scales the game can be read.
TEST_F(MainCycleTest, OnAScaledDisplayTheBrowsersZoomIsSetSoThatThePageCanBeRead) {
    const struct {
        int dpi;
        int zoomPercent;  // 0: no step undoes the scale
        const char* status;
    } cases[] = {{120, 80, "Display scale 125 %: press AutoPlay to set the page zoom to 80 %"},
                 {144, 67, "Display scale 150 %: press AutoPlay to set the page zoom to 67 %"},
                 {168, 0, "Display scale 175 %: Vardel reads the game at 100, 125, 150, 200, 300 or 400 %"}};
    for (const auto& c : cases) {
        session.reset();  // one session at a time
        SimSession& s = Start(30, practice::Pace::Still, true);
        s.desktop.SetMonitorDpi(c.dpi);
        s.game.Refresh();
        s.RunFor(5000);
        EXPECT_EQ(PanelLine(kStatusLine), c.status);
        EXPECT_EQ(s.game.ZoomPercent(), 100) << c.dpi;
        s.PressAutoPlay();
        if (c.zoomPercent == 0) {
            EXPECT_FALSE(cycleState.autoPlay) << c.dpi;
            EXPECT_EQ(s.game.ZoomPercent(), 100) << c.dpi;
            EXPECT_EQ(pressesFindingNoGame, 1);
            continue;
        }
        ASSERT_TRUE(cycleState.autoPlay) << c.dpi;
        EXPECT_NEAR(s.game.ZoomPercent(), c.zoomPercent, 1) << c.dpi;  // the practice game rounds down
        EXPECT_TRUE(RunUntil([&] { return s.Clicks().clicks >= 3; }, 20'000)) << c.dpi;
        EXPECT_EQ(s.Clicks().outsideGame, 0) << c.dpi;
    }
}

TEST_F(MainCycleTest, ElapsedTimeShowsOnlyAfterTheFirstMinute) {
    SimSession& s = StartPlaying();
    // The hand rests on the AutoPlay button, holding the mouse: nothing moves for a minute.
    HoldPrimaryButton(s.window.ButtonCentre(SkinButton::AutoPlay));
    s.RunFor(58'000);
    EXPECT_TRUE(cycleState.autoPlay);
    EXPECT_EQ(PanelLine(kElapsedLine), "");
    s.RunFor(2500);
    EXPECT_EQ(PanelLine(kElapsedLine), "00:01:00");
}

TEST(ElapsedTextTest, HoursWrapAtADay) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {86399, "23:59:59"},
                 {86400 + 3600, "01:00:00"}, {-5, "00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(FormatElapsed(c.seconds), c.text) << c.seconds;
}

// An HDR monitor's pixels are copied pale, and the game is not found in them: the status
// line says why, and the game is found once HDR is off.
TEST_F(MainCycleTest, HdrOnTheGamesScreenIsToldOnTheStatusLine) {
    SimSession& s = Start();
    s.desktop.SetMonitorHdr(true);
    s.RunFor(3000);
    EXPECT_FALSE(s.assistant.screen.IsAreaLocated());
    EXPECT_EQ(PanelLine(kStatusLine), "HDR is on for the game's screen: turn it off to play");
    s.desktop.SetMonitorHdr(false);
    EXPECT_TRUE(RunUntil([&] { return s.assistant.screen.IsAreaLocated(); }, 10000));
    EXPECT_EQ(PanelLine(kStatusLine), "Monitoring game...");
}

// A system that cannot list its windows says what it lacks (X11 without a window manager
// that lists its clients): the status line tells it rather than a bare "Game Not Found"
// for ever, and the game is found once the list is back.
TEST_F(MainCycleTest, WhatTheSystemLacksToListItsWindowsIsToldOnTheStatusLine) {
    SimSession& s = Start();
    s.desktop.SetWindowListMissing("no window manager (_NET_SUPPORTING_WM_CHECK)");
    s.RunFor(3000);
    EXPECT_FALSE(s.assistant.screen.IsWindowKnown());
    EXPECT_EQ(PanelLine(kStatusLine), "Game Not Found: no window manager (_NET_SUPPORTING_WM_CHECK)");
    s.desktop.SetWindowListMissing({});
    EXPECT_TRUE(RunUntil([&] { return s.assistant.screen.IsAreaLocated(); }, 10000));
    EXPECT_EQ(PanelLine(kStatusLine), "Monitoring game...");
}

TEST_F(MainCycleTest, StatusLineTellsWhetherTheGameIsFoundAndLocated) {
    SimSession& s = Start();
    s.desktop.SetMinimised(s.game.Frame(), true);  // a minimised window is no candidate
    std::vector<std::string> statuses;
    s.window.OnLineChanged([&](int line, const std::string& text) {
        if (line == kStatusLine) statuses.push_back(text);
    });
    s.RunFor(1000);
    // A browser without the game, which nobody asked to play in: searched, and no key
    // reaches it.
    sim::SimWindowSpec spec{"Some page - Browser", "MozillaWindowClass", Rect{50, 50, 950, 750}};
    spec.program = "firefox.exe";
    const WindowHandle browser = s.desktop.CreateTopLevel(spec);
    s.desktop.SetForegroundWindow(browser);
    s.RunFor(5000);
    EXPECT_FALSE(s.assistant.screen.IsAreaLocated());
    // The game comes back in front: found, and located.
    s.desktop.SetMinimised(s.game.Frame(), false);
    s.desktop.SetForegroundWindow(s.game.Frame());
    s.RunFor(5000);
    EXPECT_TRUE(s.assistant.screen.IsAreaLocated());
    EXPECT_EQ(s.assistant.screen.gameWindow, s.game.Frame());
    EXPECT_EQ(statuses, (std::vector<std::string>{"Game Not Found", "Searching for game area", "Monitoring game..."}));
    EXPECT_EQ(std::count_if(s.desktop.InjectedInput().begin(), s.desktop.InjectedInput().end(),
                            [](const sim::InputEvent& e) { return e.kind == sim::InputEvent::Kind::KeyDown; }),
              0);
}

}  // namespace
}  // namespace vardel
