/*
 * Turns a finished Report into markup by appending to one growing string. RenderPage writes the
 * document head, calls the section functions in the order a reader meets them, and takes the
 * string out at the end. The sections share just that Page and the read-only Report, so they can
 * be reordered without changing a figure. Text from the log or the command line has to pass
 * through EscapeHtml or Page::Text, because operator<< writes its argument as markup. Words and
 * colours come from the tables the timeline also uses, which keeps the legend and the marks in
 * step.
 */
#include "tools/report/report_html.h"

#include <cstdio>
#include <map>

#include "app/event_log.h"
#include "tools/report/report_names.h"
#include "tools/report/report_timeline.h"

namespace vardel::report {
namespace {

// In CSS pixels. It stays under the max-width of 940px that kStyle gives the body, so the picture
// fits the column.
constexpr int kTimelineWidth = 920;

// Also styles the SVG that RenderTimeline returns: its note, base, run, game and tokens classes
// are defined here, so renaming one means changing both files. Without fill: none the tokens
// polyline would be filled in black, the SVG default.
constexpr char kStyle[] = R"(
body { font: 14px/1.45 system-ui, sans-serif; color: #222; max-width: 940px; margin: 24px auto; padding: 0 10px; }
h1 { font-size: 22px; margin: 0 0 4px; }
h2 { font-size: 17px; margin: 28px 0 8px; border-bottom: 1px solid #ddd; padding-bottom: 3px; }
.sub { color: #666; margin: 0 0 14px; }
.broken { background: #fff3cd; border: 1px solid #e0c36a; padding: 8px 10px; margin: 10px 0; }
.tiles { display: flex; flex-wrap: wrap; gap: 8px; }
.tile { border: 1px solid #ddd; border-radius: 6px; padding: 6px 10px; min-width: 120px; }
.tile b { display: block; font-size: 20px; }
.tile span { color: #666; font-size: 12px; }
table { border-collapse: collapse; margin: 4px 0; }
th, td { text-align: left; padding: 2px 12px 2px 0; border-bottom: 1px solid #eee; }
td.n, th.n { text-align: right; }
.key { display: inline-block; width: 12px; height: 12px; margin-right: 5px; vertical-align: -1px; }
.legend span.item { margin-right: 14px; white-space: nowrap; }
svg.timeline { font-size: 12px; }
svg .note { fill: #777; font-size: 11px; }
svg .base { stroke: #ddd; }
svg .run { stroke: #999; stroke-dasharray: 2 3; }
svg .game { fill: #e67e22; }
svg .tokens { fill: none; stroke: #c9a400; stroke-width: 2; }
details { margin: 6px 0; }
)";

// One decimal, rounded: 12.34 gives 12.3. A value too long for the buffer is cut by snprintf
// instead of running past it.
std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A whole of 0 gives a dash, which avoids dividing by it. 1,500 of 6,000 ms gives 25.0 %.
std::string Percent(LocalMs part, LocalMs whole) { return whole > 0 ? Fixed(100.0 * static_cast<double>(part) / static_cast<double>(whole)) + " %" : "-"; }

// The colour enters the style attribute unescaped, so pass a fixed CSS colour such as
// ActivityColour and StopColour return, not a text from the log.
std::string Key(const char* colour) { return "<span class=\"key\" style=\"background:" + std::string(colour) + "\"></span>"; }

// Has two ways in: operator<< for markup and Text for plain text. Both return the page so that
// calls can be chained. Numbers need std::to_string first, since the parameter is a std::string.
class Page {
public:
    Page& operator<<(const std::string& html) {
        out_ += html;
        return *this;
    }
    // A text from the log or the user.
    Page& Text(const std::string& text) {
        out_ += EscapeHtml(text);
        return *this;
    }
    // Moves the text out, so it has to be the last call on a page.
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

// Takes plain text for both parts and escapes it here; markup passed in would show up as
// characters.
std::string Tile(const std::string& value, const std::string& what) {
    return "<div class=\"tile\"><b>" + EscapeHtml(value) + "</b><span>" + EscapeHtml(what) + "</span></div>";
}

void Heading(Page& page, const Report& r) {
    page << "<h1>Vardel report</h1><p class=\"sub\">";
    // With no run there is no first or last time to name, and front() and back() must not be
    // called on an empty vector.
    if (r.runs.empty()) page << "No records in ";
    else page.Text(ClockTime(r.runs.front().from) + " to " + ClockTime(r.runs.back().to) + ", " + std::to_string(r.runs.size()) +
                   (r.runs.size() == 1 ? " program run, from " : " program runs, from "));
    for (size_t i = 0; i < r.files.size(); ++i) page << (i == 0 ? "" : ", ") << "<code>" << EscapeHtml(r.files[i]) << "</code>";
    page << "</p>\n";
    // The same sentence that main prints on standard error, so someone who has just the page still
    // learns that lines were skipped.
    if (!r.broken.empty()) page << "<div class=\"broken\"><b>Not read:</b> " << EscapeHtml(DescribeBrokenLines(r.broken)) << "</div>\n";
}

void Tiles(Page& page, const Report& r) {
    // A refused press is not part of r.clicks, so it is added on both sides of the ratio: 100
    // clicks with 4 outside the game, and 6 refusals, give 10 of 106.
    const int64_t missed = r.clicksOutsideGame + r.pressesRefused;
    page << "<div class=\"tiles\">" << Tile(std::to_string(r.games.size()), "games finished")
         << Tile(std::to_string(r.bestScore), "best score") << Tile(std::to_string(r.Tokens()), "tokens won")
         << Tile(Fixed(r.TokensPerHour(r.AutoPlayMs())), "tokens per hour of auto-play")
         << Tile(Fixed(r.TokensPerHour(r.RunningMs())), "tokens per hour running")
         << Tile(FormatDuration(r.AutoPlayMs()),
                 "auto-play, " + std::to_string(r.autoPlay.size()) + (r.autoPlay.size() == 1 ? " session" : " sessions"))
         << Tile(Fixed(r.ClicksPerMinute()), "clicks per minute of auto-play")
         << Tile(std::to_string(missed) + " of " + std::to_string(r.clicks + r.pressesRefused), "presses that did not land")
         << "</div>\n";
}

void Timeline(Page& page, const Report& r) {
    page << "<h2>Over time</h2>" << RenderTimeline(r, kTimelineWidth) << "\n<p class=\"legend\">";
    // Goes through the enum, not the report, so an activity that took no time still has its legend
    // entry. The cast needs the values of Activity to run from 0 without holes up to
    // kActivityCount.
    for (int i = 0; i < kActivityCount; ++i) {
        const auto activity = static_cast<Activity>(i);
        page << "<span class=\"item\">" << Key(ActivityColour(activity)) << EscapeHtml(ActivityName(activity)) << "</span>";
    }
    page << "</p><p class=\"sub\">Program runs stand side by side, the time between them left out. Point at a mark for "
            "its details.</p>\n";
}

void Games(Page& page, const Report& r) {
    page << "<h2>Games</h2>";
    if (r.games.empty()) {
        page << "<p>No finished game in the log.</p>\n";
        return;
    }
    // Up to 20 games the list starts unfolded; from 21 on it starts closed, and the details
    // element lets the reader open it without a script.
    page << "<details" << (r.games.size() <= 20 ? " open" : "") << "><summary>" << std::to_string(r.games.size())
         << " finished games</summary><table><tr><th>ended</th><th class=\"n\">score</th><th class=\"n\">tokens</th></tr>";
    for (const Game& game : r.games) {
        page << "<tr><td>" << ClockTime(game.at) << "</td><td class=\"n\">" << std::to_string(game.score) << "</td><td class=\"n\">"
             << std::to_string(game.tokens) << "</td></tr>";
    }
    page << "</table></details>\n";
}

void AutoPlay(Page& page, const Report& r) {
    page << "<h2>Auto-play</h2>";
    if (r.autoPlay.empty()) page << "<p>Auto-play was not used.</p>";
    // Grouped by the logged reason, so the summary follows the sort order of those strings, not
    // how often each occurred.
    std::map<std::string, int> byReason;
    for (const AutoPlaySession& s : r.autoPlay) ++byReason[s.reason];
    if (!byReason.empty()) {
        page << "<p>Why it stopped: ";
        bool first = true;
        for (const auto& [reason, count] : byReason) {
            // StopMeaning hands back an unknown reason unchanged, so this can be text straight
            // from the log and needs escaping.
            page << (first ? "" : ", ") << Key(StopColour(reason)) << EscapeHtml(StopMeaning(reason)) << ": " << std::to_string(count);
            first = false;
        }
        page << ".</p>";
        page << "<table><tr><th>started</th><th class=\"n\">length</th><th class=\"n\">games</th><th class=\"n\">clicks</th>"
                "<th>stopped</th></tr>";
        for (const AutoPlaySession& s : r.autoPlay) {
            page << "<tr><td>" << ClockTime(s.from) << "</td><td class=\"n\">" << FormatDuration(s.Length()) << "</td><td class=\"n\">"
                 << std::to_string(s.games) << "</td><td class=\"n\">" << std::to_string(s.clicks) << "</td><td>"
                 << Key(StopColour(s.reason)) << EscapeHtml(StopMeaning(s.reason)) << "</td></tr>";
        }
        page << "</table>";
    }
    // Stands outside the block above because hints are not sessions: a log with three hints and no
    // session gets both the sentence that auto-play was not used and this count.
    if (r.playHints > 0) {
        page << "<p>Play Hint played a move " << std::to_string(r.playHints) << (r.playHints == 1 ? " time" : " times") << ".</p>";
    }
    page << "\n";
}

void TimeSpent(Page& page, const Report& r) {
    page << "<h2>Where the time went</h2><table><tr><th>status</th><th class=\"n\">time</th><th class=\"n\">share</th></tr>";
    // Shares are of the time with a known status, not of the running time. A run of 10 minutes
    // whose first status comes after 1 minute adds 9 minutes here and 10 to the last row.
    LocalMs total = 0;
    for (const LocalMs ms : r.activityMs) total += ms;
    for (int i = 0; i < kActivityCount; ++i) {
        const auto activity = static_cast<Activity>(i);
        const LocalMs ms = r.activityMs[static_cast<size_t>(i)];
        page << "<tr><td>" << Key(ActivityColour(activity)) << EscapeHtml(ActivityName(activity)) << "</td><td class=\"n\">"
             << FormatDuration(ms) << "</td><td class=\"n\">" << Percent(ms, total) << "</td></tr>";
    }
    page << "<tr><th>running</th><th class=\"n\">" << FormatDuration(r.RunningMs()) << "</th><th></th></tr></table>\n";
}

void Presses(Page& page, const Report& r) {
    page << "<h2>Clicks</h2><p>" << std::to_string(r.clicks) << " clicks made, " << std::to_string(r.clicksOutsideGame)
         << " of them outside the game window; " << std::to_string(r.pressesRefused)
         << " presses not made because another window was over the game.</p>";
    if (!r.covers.empty()) {
        page << "<table><tr><th>window over the game</th><th class=\"n\">covered for</th><th class=\"n\">presses refused</th></tr>";
        // A window has a row for covering the game or for refusing a press, so either figure can
        // be 0. The order is the one Builder::Finish made.
        for (const Cover& cover : r.covers) {
            page << "<tr><td>";
            page.Text(cover.title.empty() ? "(untitled)" : cover.title);
            page << "</td><td class=\"n\">" << FormatDuration(cover.coveredMs) << "</td><td class=\"n\">"
                 << std::to_string(cover.refusedPresses) << "</td></tr>";
        }
        page << "</table>";
    }
    page << "\n";
}

void Runs(Page& page, const Report& r) {
    page << "<h2>Program runs</h2><table><tr><th>from</th><th>to</th><th class=\"n\">length</th><th>version</th><th>ended</th></tr>";
    for (const Run& run : r.runs) {
        page << "<tr><td>" << ClockTime(run.from) << "</td><td>" << ClockTime(run.to) << "</td><td class=\"n\">" << FormatDuration(run.Length())
             << "</td><td>";
        page.Text(run.version.empty() ? "-" : run.version);
        // A run without an exit record still shows an end time, that of its last record; this
        // column tells the two cases apart.
        page << "</td><td>" << (run.exited ? "closed" : "no end in the log") << "</td></tr>";
    }
    page << "</table>\n";
}

void Failures(Page& page, const Report& r) {
    // Unlike the sections above, this one drops its heading too when it has nothing to show.
    if (r.failures.empty()) return;
    page << "<h2>Failures</h2><table>";
    for (const Failure& failure : r.failures) {
        page << "<tr><td>" << ClockTime(failure.at) << "</td><td>";
        page.Text(failure.what);
        page << "</td></tr>";
    }
    page << "</table>\n";
}

}  // namespace

// Goes through the text once, so an ampersand it writes is not escaped again; calling it on text
// already escaped would double the ampersands. UTF-8 sequences pass unchanged, since the five
// characters are ASCII and do not occur inside one.
std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    // A lower bound: the string still grows when a character is replaced.
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// The sections cope with an empty report, so a log without records still gives a complete page.
std::string RenderPage(const Report& report) {
    Page page;
    page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Vardel report</title><style>" << kStyle
         << "</style></head><body>\n";
    Heading(page, report);
    Tiles(page, report);
    Timeline(page, report);
    Games(page, report);
    AutoPlay(page, report);
    TimeSpent(page, report);
    Presses(page, report);
    Runs(page, report);
    Failures(page, report);
    page << "</body></html>\n";
    return page.Take();
}

}  // namespace vardel::report
