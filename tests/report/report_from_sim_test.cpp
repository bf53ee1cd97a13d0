// The report of a log the whole assistant wrote while it played the practice game
// headless: its figures against the game's own log and the clicks the desktop received.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/sim/sim_settings.h"
#include "settings/settings.h"
#include "support/temp_folder.h"
#include "tools/report/log_records.h"
#include "tools/report/report_model.h"
#include "tools/sim/sim_session.h"

namespace vardel::report {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ReportFromSim, AgreesWithThePracticeLogAndTheDesktop) {
    sim::SimSettings noFile;
    LoadSettings(noFile);
    const test::TempFolder folder("report");
    simrun::GameTruth truth;
    simrun::ClickTally clicks;
    uint64_t stoppedAt = 0, endedAt = 0;
    {
        simrun::SimSession s(simrun::SimSession::Options{7, false, VARDEL_SOURCE_DIR "/res/bitmaps", 30,
                                                         practice::Pace::Living, folder.Path().string()});
        s.Start();
        s.RunFor(1000);
        s.PressAutoPlay();
        while (s.Truth().games < 2 && s.clock.Elapsed() < 3'600'000) s.RunFor(500);
        s.RunFor(3000);  // the assistant sees the last end panel
        s.PressAutoPlay();
        stoppedAt = s.clock.Elapsed();
        s.RunFor(20'000);
        endedAt = s.clock.Elapsed();
        truth = s.Truth();
        clicks = s.Clicks();
    }
    ASSERT_EQ(truth.games, 2);

    const Report r = BuildReport(ReadRecords({{"Vardel.log", ReadText(folder.Path() / "Vardel.log")}}));
    EXPECT_TRUE(r.broken.empty());
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_TRUE(r.runs[0].exited);
    EXPECT_EQ(r.RunningMs(), static_cast<LocalMs>(endedAt));

    ASSERT_EQ(r.games.size(), 2u);
    for (size_t i = 0; i < r.games.size(); ++i) EXPECT_EQ(r.games[i].score, truth.scores[i]);
    EXPECT_EQ(r.bestScore, truth.hiScore);
    EXPECT_EQ(r.Tokens(), truth.tokens);

    ASSERT_EQ(r.autoPlay.size(), 1u);
    EXPECT_EQ(r.autoPlay[0].reason, "button");
    EXPECT_EQ(r.autoPlay[0].to - r.runs[0].from, static_cast<LocalMs>(stoppedAt));
    EXPECT_EQ(r.autoPlay[0].games, 2);
    EXPECT_EQ(r.autoPlay[0].clicks, clicks.clicks);
    EXPECT_EQ(r.clicks, clicks.clicks);
    EXPECT_EQ(r.clicksOutsideGame, clicks.outsideGame);

    // Line 0 accounts for the whole run but the first tick; after the stop it monitored,
    // but for a tick that may have searched.
    LocalMs accounted = 0;
    for (const LocalMs ms : r.activityMs) accounted += ms;
    EXPECT_GE(accounted, r.RunningMs() - 500);
    EXPECT_GE(r.activityMs[static_cast<size_t>(Activity::Monitoring)], 19'500);
    EXPECT_LE(r.activityMs[static_cast<size_t>(Activity::Monitoring)], 20'000);
    EXPECT_GT(r.activityMs[static_cast<size_t>(Activity::Playing)], 60'000);
}

}  // namespace
}  // namespace vardel::report
