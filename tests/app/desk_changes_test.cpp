// The desk changes while a move is being played: the change lands inside the pause after
// the first press of a two-click move, before its second. No press goes out on the old picture of the page: each
// press after the change follows a fresh copy of the game window. Play then goes on by
// itself once the change is over, and never presses outside the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "app/cycle_state.h"
#include "app/main_cycle.h"
#include "engine/hand_over.h"
#include "platform/sim/sim_settings.h"
#include "settings/settings.h"
#include "tools/sim/sim_session.h"

namespace vardel {
namespace {

using simrun::SimSession;

struct DeskChange {
    const char* name;
    // What changes; then, `lastsMs` later, what ends it (nothing: the change stays).
    std::function<void(SimSession&)> change;
    uint32_t lastsMs;
    std::function<void(SimSession&)> end;
    // Line 0 while the change lasts; empty: not looked at.
    const char* statusDuring;
    // Presses while it lasts, at most.
    int pressesDuring = 0;
    // Zoom keys are right for it: the page's scale changed.
    bool keys = false;
    // The change shows on the screen: a press after it needs a fresh look. (A page that
    // stops taking clicks looks the same.)
    bool shows = true;
};

Rect Shifted(const Rect& r, int32_t dy, int32_t topOnly = 0) {
    return Rect{r.left, r.top + dy + topOnly, r.right, r.bottom + dy};
}

class DeskChangeTest : public ::testing::TestWithParam<DeskChange> {
protected:
    void SetUp() override {
        sim::SimSettings noFile;
        LoadSettings(noFile);
    }
    bool RunUntil(SimSession& s, const std::function<bool()>& condition, uint64_t limitMs) {
        const uint64_t end = s.clock.Elapsed() + limitMs;
        while (!condition()) {
            if (s.clock.Elapsed() >= end) return false;
            s.RunFor(50);
        }
        return true;
    }
};

TEST_P(DeskChangeTest, NoPressGoesOutOnTheOldPictureAndPlayGoesOn) {
    const DeskChange& c = GetParam();
    SimSession s(SimSession::Options{5, true, VARDEL_SOURCE_DIR "/res/bitmaps", 30, practice::Pace::Still});
    s.Start();
    ASSERT_TRUE(RunUntil(s, [&] { return s.assistant.screen.IsAreaLocated(); }, 5000)) << s.window.Panel().PanelLine(kStatusLine) << " " << s.clock.Elapsed();
    s.PressAutoPlay();
    ASSERT_TRUE(cycleState.autoPlay);

    // The change lands 1 ms after the release of the first press from here on.
    bool armed = true;
    std::optional<uint32_t> changedAt;
    std::optional<uint32_t> windowReadAfter;  // the first copy of the game window after the change
    int pressesOnOldPicture = 0;
    int pressesDuring = 0;
    int keysAfter = 0;
    bool lasting = false;
    s.desktop.SetCaptureListener([&](const Rect& read) {
        if (changedAt && !windowReadAfter && read.InclusiveWidth() > 2 * kAnchorBoxHalf + 1) {
            windowReadAfter = s.clock.TickCount();
        }
    });
    s.desktop.SetInputListener([&](const sim::InputEvent& e) {
        if (e.kind == sim::InputEvent::Kind::KeyDown && changedAt) ++keysAfter;
        if (e.kind == sim::InputEvent::Kind::ButtonDown && changedAt) {
            if (!windowReadAfter) ++pressesOnOldPicture;
            if (lasting) ++pressesDuring;
        }
        // The release of a two-click move's first press (a seed's packet): its second
        // press, on the lawn, follows in a few tens of milliseconds.
        if (e.kind != sim::InputEvent::Kind::ButtonUp || !armed) return;
        const Point source = handOver.decidedSource.Load();
        const Rect frame = s.desktop.OuterRect(s.game.Frame()).value_or(Rect{});
        if (source == kAbsentPoint || source == Point{0, 0} || std::abs(e.cursor.x - frame.left - source.x) > 4 ||
            std::abs(e.cursor.y - frame.top - source.y) > 4) {
            return;
        }
        armed = false;
        s.clock.After(1, [&] {
            changedAt = s.clock.TickCount();
            lasting = true;
            c.change(s);
        });
    });
    ASSERT_TRUE(RunUntil(s, [&] { return changedAt.has_value(); }, 60'000));
    if (c.end) {
        s.RunFor(c.lastsMs);
        if (*c.statusDuring) {
            EXPECT_EQ(s.window.Panel().PanelLine(kStatusLine), c.statusDuring);
        }
        EXPECT_LE(pressesDuring, c.pressesDuring);
        lasting = false;
        c.end(s);
    }
    lasting = false;
    if (c.shows) {
        EXPECT_EQ(pressesOnOldPicture, 0);
    }
    const int64_t clicks = s.Clicks().clicks;
    EXPECT_TRUE(RunUntil(s, [&] { return s.Clicks().clicks >= clicks + 3; }, 20'000))
        << "play did not go on: " << s.Clicks().clicks - clicks << " presses, " << s.window.Panel().PanelLine(kStatusLine);
    EXPECT_TRUE(cycleState.autoPlay);
    EXPECT_EQ(s.Clicks().outsideGame, 0);
    // Only a new scale has the zoom tended; another tab, a hang or a move never does.
    EXPECT_EQ(keysAfter > 0, c.keys) << keysAfter << " keys";
}

INSTANTIATE_TEST_SUITE_P(
    DuringAMove, DeskChangeTest,
    ::testing::Values(
        DeskChange{"Resized",
                   [](SimSession& s) {
                       const Rect r = *s.desktop.OuterRect(s.game.Frame());
                       s.desktop.Resize(s.game.Frame(), Size{r.Width() + 60, r.Height() + 40});
                   },
                   0, nullptr, ""},
        DeskChange{"Scrolled", [](SimSession& s) { s.desktop.SetRect(s.game.Page(), Shifted(s.game.PageRect(), 37)); }, 0,
                   nullptr, ""},
        DeskChange{"ABarOpensAboveThePage",
                   [](SimSession& s) { s.desktop.SetRect(s.game.Page(), Shifted(s.game.PageRect(), 0, 30)); }, 0,
                   nullptr, ""},
        DeskChange{"AnotherTab", [](SimSession& s) { s.desktop.SetVisible(s.game.Page(), false); }, 4000,
                   [](SimSession& s) { s.desktop.SetVisible(s.game.Page(), true); },
                   "Auto-play waits for the game to show again"},
        DeskChange{"TheDisplaysScaleChanges",
                   [](SimSession& s) {
                       s.desktop.SetMonitorDpi(120);
                       s.game.Refresh();
                   },
                   0, nullptr, "", 0, true},
        DeskChange{"TheBrowserHangs", [](SimSession& s) { s.desktop.SetHung(s.game.Frame(), true); }, 6000,
                   [](SimSession& s) { s.desktop.SetHung(s.game.Frame(), false); },
                   "The game does not answer: Vardel waits for it"},
        DeskChange{"MinimisedAndRestored", [](SimSession& s) { s.desktop.SetMinimised(s.game.Frame(), true); }, 4000,
                   [](SimSession& s) {
                       s.desktop.SetMinimised(s.game.Frame(), false);
                       s.desktop.SetForegroundWindow(s.game.Frame());
                   },
                   "Auto-play waits for the game to show again"},
        // The page stops taking clicks while its program still answers: a few moves find
        // their frame unchanged, then nothing is pressed until the page draws anew.
        DeskChange{"ThePageStopsTakingClicks", [](SimSession& s) { s.desktop.SetDropsInput(s.game.Frame(), true); },
                   30'000,
                   [](SimSession& s) {
                       s.desktop.SetDropsInput(s.game.Frame(), false);
                       practice::Game& game = s.game.TheGame();
                       const bool onMenu = game.CurrentScreen() == practice::Screen::Menu;
                       game.GoTo(onMenu ? practice::Screen::Title : practice::Screen::Menu, s.game.Now());
                       s.game.Refresh();
                   },
                   "The game does not answer: Vardel waits for it", 12, false, false}),
    [](const ::testing::TestParamInfo<DeskChange>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vardel
