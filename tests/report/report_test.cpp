// The report of a Vardel.log: a rotated log given newest first, with broken lines, two
// program runs, auto-play stopped every way the log can end it, a hostile window title;
// and the page made of it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/event_log.h"
#include "tools/report/log_records.h"
#include "tools/report/report_html.h"
#include "tools/report/report_model.h"
#include "tools/report/report_timeline.h"

namespace vardel::report {
namespace {

// Feeds log text written out by hand through ReadRecords and BuildReport and compares the figures
// with sums worked out from the lines; further tests render the page and the timeline from such
// reports. Most figures hang on one rule: an event's moment is its run's start plus its ms field,
// and a state lasts until the next event that changes it or the end of the run. Changing a line of
// the two fixture logs therefore shifts several expected sums, and adding or removing one also
// moves the line numbers of the broken lines.
constexpr char kHostile[] = R"(<b>Evil & \"Co\"</b><script>alert(1)</script>)";

// Vardel.log.1: the older file. Line 8 was cut short, line 9 has no such day.
const std::string kOlder = std::string() +
    R"({"time":"2026-03-02 10:00:00","ms":0,"event":"start","version":"1.2","settings":{}})" "\n"
    R"({"time":"2026-03-02 10:00:00","ms":500,"event":"status","text":"Game Not Found"})" "\n"
    R"({"time":"2026-03-02 10:00:10","ms":10500,"event":"status","text":"Searching for game area"})" "\n"
    R"({"time":"2026-03-02 10:00:15","ms":15500,"event":"status","text":"Monitoring game..."})" "\n"
    R"({"time":"2026-03-02 10:00:20","ms":20500,"event":"autoPlay","on":true})" "\n"
    R"({"time":"2026-03-02 10:00:21","ms":21000,"event":"click","x":1,"y":2,"inGame":true})" "\n"
    R"({"time":"2026-03-02 10:00:21","ms":21500,"event":"click","x":1,"y":2,"inGame":false})" "\n"
    R"({"time":"2026-03-02 10:00:22","ms":22000,"event":"cli)" "\n"
    R"({"time":"2026-02-30 10:00:22","ms":22000,"event":"status","text":"Thinking..."})" "\n";

// Vardel.log: the same run goes on after the rotation. Line 6 has a score that is not a
// number, line 7 is empty; a second run starts at line 9 and the log ends during its
// auto-play.
const std::string kNewer = std::string() +
    R"({"time":"2026-03-02 10:01:20","ms":80500,"event":"endPanel","finishedGame":false,"score":900,"tokens":3})" "\n"
    R"({"time":"2026-03-02 10:02:20","ms":140500,"event":"endPanel","finishedGame":true,"score":2000,"tokens":20})" "\n"
    R"({"time":"2026-03-02 10:02:30","ms":150500,"event":"autoPlay","on":false,"reason":"endScreen"})" "\n"
    R"({"time":"2026-03-02 10:02:35","ms":155500,"event":"status","text":"Game covered by )" + kHostile + R"("})" "\n"
    R"({"time":"2026-03-02 10:02:40","ms":160500,"event":"pressRefused","x":5,"y":5,"cover":")" + kHostile + R"("})" "\n"
    R"({"time":"2026-03-02 10:02:45","ms":165500,"event":"endPanel","finishedGame":true,"score":"lots","tokens":1})" "\n"
    "\n"
    R"({"time":"2026-03-02 10:02:50","ms":170500,"event":"exit"})" "\n"
    R"({"time":"2026-03-02 11:00:00","ms":0,"event":"start","version":"1.3"})" "\n"
    R"({"time":"2026-03-02 11:00:00","ms":500,"event":"status","text":"Monitoring game..."})" "\n"
    R"({"time":"2026-03-02 11:00:01","ms":1000,"event":"autoPlay","on":true})" "\n"
    R"({"time":"2026-03-02 11:00:02","ms":2000,"event":"autoPlay","on":false,"reason":"playHint"})" "\n"
    R"({"time":"2026-03-02 11:00:30","ms":30000,"event":"autoPlay","on":true})" "\n"
    R"({"time":"2026-03-02 11:01:30","ms":90000,"event":"endPanel","finishedGame":true,"score":2500,"tokens":25})" "\n";

// Turns a written local time into the report's milliseconds. A time that does not parse fails the
// test but does not stop it.
LocalMs At(const std::string& time, LocalMs ms = 0) {
    int64_t seconds = 0;
    EXPECT_TRUE(ParseLocalTime(time, seconds)) << time;
    return seconds * 1000 + ms;
}

// The files go in newest first, so the tests also cover putting them back in order.
Report FixtureReport() { return BuildReport(ReadRecords({{"Vardel.log", kNewer}, {"Vardel.log.1", kOlder}})); }

TEST(Report, FiguresOfARotatedLogWithTwoRunsAndBrokenLines) {
    const Report r = FixtureReport();
    // The older file comes first, although it was handed in second.
    EXPECT_EQ(r.files, (std::vector<std::string>{"Vardel.log.1", "Vardel.log"}));
    // Lines are numbered from 1 within their own file, and the empty line counts as a broken one.
    EXPECT_EQ(DescribeBrokenLines(r.broken), "4 broken lines skipped: Vardel.log.1 lines 8, 9; Vardel.log lines 6, 7");

    ASSERT_EQ(r.runs.size(), 2u);
    const LocalMs run0 = At("2026-03-02 10:00:00"), run1 = At("2026-03-02 11:00:00");
    EXPECT_EQ(r.runs[0].from, run0);
    // The exit line reads 10:02:50, which is 170,000 ms after the start; the expected 170,500
    // comes from its ms field.
    EXPECT_EQ(r.runs[0].to, run0 + 170'500);  // across the rotation, up to its exit
    EXPECT_TRUE(r.runs[0].exited);
    EXPECT_EQ(r.runs[1].version, "1.3");
    EXPECT_FALSE(r.runs[1].exited);
    // The second run has no exit line, so it ends with its last event, at 90,000 ms.
    EXPECT_EQ(r.RunningMs(), 170'500 + 90'000);

    // Four end panels are logged, but the one with score 900 has finishedGame false and the one
    // with score "lots" is broken, which leaves two games.
    ASSERT_EQ(r.games.size(), 2u);
    EXPECT_EQ(r.games[0].at, run0 + 140'500);
    EXPECT_EQ(r.games[0].score, 2000);
    EXPECT_EQ(r.games[1].score, 2500);
    EXPECT_EQ(r.bestScore, 2500);
    EXPECT_EQ(r.Tokens(), 3 + 20 + 25);  // a level's tokens count, the broken line's do not

    // Play Hint's single move is no session; the log ends during the second one.
    ASSERT_EQ(r.autoPlay.size(), 2u);
    EXPECT_EQ(r.autoPlay[0].from, run0 + 20'500);
    EXPECT_EQ(r.autoPlay[0].to, run0 + 150'500);
    EXPECT_EQ(r.autoPlay[0].reason, "endScreen");
    EXPECT_EQ(r.autoPlay[0].games, 1);
    // Both clicks count for the session, also the one with inGame false.
    EXPECT_EQ(r.autoPlay[0].clicks, 2);
    EXPECT_EQ(r.autoPlay[1].to, run1 + 90'000);
    // No line switched this session off, so it has no reason and ends with the log.
    EXPECT_EQ(r.autoPlay[1].reason, "");
    EXPECT_EQ(r.playHints, 1);
    // The argument is a length of time in milliseconds. Over exactly one hour the rate equals the
    // 48 tokens summed above.
    EXPECT_DOUBLE_EQ(r.TokensPerHour(3'600'000), 48.0);

    // The sums below come to 259,500 ms, 1,000 less than the running time: each run's first 500
    // ms, before its first status line, belong to no activity.
    const auto ms = [&r](Activity a) { return r.activityMs[static_cast<size_t>(a)]; };
    EXPECT_EQ(ms(Activity::NotFound), 10'000);
    EXPECT_EQ(ms(Activity::Searching), 5'000);
    // In order: 15,500 to 20,500 before auto-play; 150,500 to 155,500 after it; then in the second
    // run 500 to 1,000 and 2,000 to 30,000. No new status line follows an auto-play stop, so the
    // earlier status has to take effect again.
    EXPECT_EQ(ms(Activity::Monitoring), 5'000 + 5'000 + 500 + 28'000);
    // The 1,000 ms of the Play Hint move count as playing, though the move is no session.
    EXPECT_EQ(ms(Activity::Playing), 130'000 + 1'000 + 60'000);
    EXPECT_EQ(ms(Activity::Covered), 15'000);  // until the run's exit
    EXPECT_EQ(ms(Activity::Other), 0);

    EXPECT_EQ(r.clicks, 2);
    EXPECT_EQ(r.clicksOutsideGame, 1);
    EXPECT_EQ(r.pressesRefused, 1);
    // Minutes without a press get no entry: 10:00 has the two clicks, 10:01 nothing, 10:02 the
    // refused press.
    ASSERT_EQ(r.pressMinutes.size(), 2u);
    EXPECT_EQ(r.pressMinutes[0].minute, run0);
    EXPECT_EQ(r.pressMinutes[0].presses, 2);
    EXPECT_EQ(r.pressMinutes[0].missed, 1);
    // A refused press counts as missed, like a click outside the game.
    EXPECT_EQ(r.pressMinutes[1].missed, 1);
    // The status text and the refused press name the same window, so they share one entry.
    ASSERT_EQ(r.covers.size(), 1u);
    // The backslashes were JSON escapes and are gone after reading, while the markup is still raw
    // here: escaping for HTML is left to the page.
    EXPECT_EQ(r.covers[0].title, R"(<b>Evil & "Co"</b><script>alert(1)</script>)");
    EXPECT_EQ(r.covers[0].coveredMs, 15'000);
    EXPECT_EQ(r.covers[0].refusedPresses, 1);
}

TEST(Report, APageThatStandsAloneWithEveryLoggedTextEscaped) {
    const std::string page = RenderPage(FixtureReport());
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<b>Evil"), std::string::npos);
    // Shows that the title is really on the page; the two checks above would also pass if it had
    // been dropped.
    EXPECT_NE(page.find("&lt;b&gt;Evil &amp; &quot;Co&quot;&lt;/b&gt;&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    // Each of these could make the page load something from elsewhere.
    for (const char* outside : {"src=", "href=", "@import", "url("}) EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    EXPECT_NE(page.find("4 broken lines skipped: Vardel.log.1 lines 8, 9; Vardel.log lines 6, 7"), std::string::npos);
    // Checked directly because the fixture's title has no apostrophe.
    EXPECT_EQ(EscapeHtml("a'b"), "a&#39;b");
}

// eventAndFields begins with the quoted event name and may go on with more fields: "exit" in
// quotes gives a line ending in "event":"exit"}. Nothing is escaped here, so callers pass valid
// JSON.
std::string Line(const std::string& time, int64_t ms, const std::string& eventAndFields) {
    return R"({"time":")" + time + R"(","ms":)" + std::to_string(ms) + R"(,"event":)" + eventAndFields + "}\n";
}

// "Game Not Found" with what the system lacks to list its windows is still no game found.
TEST(Report, AGameNotFoundWithItsReasonCountsAsNotFound) {
    // The status text holds a bracket followed by a quote, which would end a plain raw string
    // early; hence the x in its delimiter.
    const std::string log = Line("2026-03-02 10:00:00", 0, R"("start","version":"1.2")") +
                            Line("2026-03-02 10:00:00", 500,
                                 R"x("status","text":"Game Not Found: no window manager (_NET_SUPPORTING_WM_CHECK)")x") +
                            Line("2026-03-02 10:00:10", 10'500, R"("exit")");
    const Report r = BuildReport(ReadRecords({{"Vardel.log", log}}));
    EXPECT_EQ(r.activityMs[static_cast<size_t>(Activity::NotFound)], 10'000);
}

TEST(Report, EveryReadFieldHasItsTypeOrTheLineIsBroken) {
    const std::string t = "2026-03-02 10:00:00";
    // A missing version is accepted, but a number or null in its place is not. The last two lines
    // probe the upper limit for tokens: 4294967296 is read, one more breaks the line.
    const std::string log = Line(t, 0, R"("start","version":7)") + Line(t, 1, R"("start","version":null)") +
                            Line(t, 2, R"("start")") + Line(t, 3, R"("autoPlay","on":true,"reason":5)") +
                            Line(t, 4, R"("endPanel","finishedGame":true,"score":10,"tokens":-9000)") +
                            Line(t, 5, R"("endPanel","finishedGame":true,"score":3000000000,"tokens":4294967296)") +
                            Line(t, 6, R"("endPanel","finishedGame":false,"score":1,"tokens":4294967297)");
    const Report r = BuildReport(ReadRecords({{"Vardel.log", log}}));
    EXPECT_EQ(DescribeBrokenLines(r.broken), "5 broken lines skipped: Vardel.log lines 1, 2, 4, 5, 7");
    // The two broken start lines open no run of their own.
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_EQ(r.runs[0].version, "");
    ASSERT_EQ(r.games.size(), 1u);
    // Score and tokens are both too large for 32 bits, so a narrower type anywhere on the way
    // would show up here.
    EXPECT_EQ(r.games[0].score, 3'000'000'000);
    EXPECT_EQ(r.bestScore, 3'000'000'000);
    EXPECT_EQ(r.Tokens(), 4'294'967'296);
    EXPECT_NE(RenderPage(r).find(">4294967296<"), std::string::npos);
}

// The x of every run's start line, and of every span of the status row with its width.
std::vector<double> Numbers(const std::string& svg, const std::regex& pattern) {
    // Flattens the matches: a pattern with two groups gives x0, width0, x1, width1 and so on.
    std::vector<double> numbers;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), pattern); it != std::sregex_iterator(); ++it) {
        // Group 0 is the whole match, so counting starts at 1.
        for (size_t group = 1; group < it->size(); ++group) numbers.push_back(std::stod((*it)[group].str()));
    }
    return numbers;
}

TEST(Report, TheTimelineLaysRunsOutInTheLogsOrderWhateverTheirCount) {
    struct Case {
        int runs;
        int clockBackEvery;  // every such run starts an hour before the one before it
    };
    constexpr int kWidth = 900;
    // Many runs in a narrow picture, a second run that starts before the first, and a clock set
    // back at every third run.
    for (const Case c : {Case{100, 0}, Case{2, 2}, Case{40, 3}}) {
        std::string log;
        int64_t start = 0;
        ASSERT_TRUE(ParseLocalTime("2026-10-25 01:00:00", start));
        for (int run = 0; run < c.runs; ++run) {
            // With Case{2, 2} the runs start at 01:10 and 00:10; with Case{40, 3} at 01:10, 01:20,
            // 00:20, 00:30 and so on.
            start += (c.clockBackEvery > 0 && run % c.clockBackEvery == c.clockBackEvery - 1) ? -3600 : 600;
            const std::string t = FormatLocalTime(start);
            // Each run has one status, from 500 ms to its exit, and so draws one span in the
            // status row.
            log += Line(t, 0, R"("start","version":"1")") + Line(t, 500, R"("status","text":"Monitoring game...")") +
                   Line(t, 60'000, R"("exit")");
        }
        const Report r = BuildReport(ReadRecords({{"Vardel.log", log}}));
        ASSERT_EQ(r.runs.size(), static_cast<size_t>(c.runs));
        const std::string svg = RenderTimeline(r, kWidth);
        // Both patterns depend on the exact order of the attributes in the SVG, and the second
        // picks out the status row by its y of 8.0.
        const std::vector<double> runStarts = Numbers(svg, std::regex(R"re(<line class="run" x1="([-0-9.]+)")re"));
        const std::vector<double> spans = Numbers(svg, std::regex(R"re(<rect x="([-0-9.]+)" y="8.0" width="([-0-9.]+)")re"));
        ASSERT_EQ(runStarts.size(), static_cast<size_t>(c.runs)) << c.runs;
        // Two numbers per span; the indexing below relies on it.
        ASSERT_EQ(spans.size(), 2 * runStarts.size()) << c.runs;
        for (size_t i = 0; i < runStarts.size(); ++i) {
            const double x = spans[2 * i], width = spans[2 * i + 1];
            // Drawn to scale, 100 runs would cover 59,460 s and a span of 59.5 s would be about
            // 0.9 wide, so the long gaps between runs must not take their full share.
            EXPECT_GT(width, 1.0) << c.runs << " runs, run " << i;
            EXPECT_GE(x, runStarts[i]) << c.runs << " runs, run " << i;
            // Holds for runs whose clock went back as well: position follows the order in the log,
            // not the time of day.
            if (i + 1 < runStarts.size()) EXPECT_LT(x + width, runStarts[i + 1]) << c.runs << " runs, run " << i;
            else EXPECT_LE(x + width, kWidth) << c.runs << " runs";
        }
    }
}

}  // namespace
}  // namespace vardel::report
