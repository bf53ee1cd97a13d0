/*
 * Turns a run of the simulated session into text and JSON. The constructor hooks handlers into the
 * window and the main cycle, and while the session runs these write time-stamped lines and collect
 * the auto-play stops. The summary, the difference and the JSON are made on demand from what the
 * session holds at that moment, so they belong after the last RunFor, which also brings the click
 * tally up to date. They set the core's own statistics beside the truth taken from the practice
 * log.
 */
#include "tools/sim/sim_report.h"

#include <cstdio>

#include "app/statistics.h"

namespace vardel::simrun {
namespace {

// Long lists in the text summary show their start; the JSON has them whole.
constexpr size_t kListedAtMost = 12;

}  // namespace

// Hours are not wrapped at a day, the smaller fields are remainders: 3'723'045 ms gives 1 hour, 62
// % 60 = 2 minutes, 3723 % 60 = 3 seconds and 45 ms, so 1:02:03.045.
std::string FormatVirtualTime(uint64_t ms) {
    char text[40];
    std::snprintf(text, sizeof text, "%llu:%02u:%02u.%03u", static_cast<unsigned long long>(ms / 3'600'000),
                  static_cast<unsigned>(ms / 60'000 % 60), static_cast<unsigned>(ms / 1000 % 60), static_cast<unsigned>(ms % 1000));
    return text;
}

// The handlers keep the this pointer and the report itself holds references, so report, session
// and stream must all live, and the report stay in place, for as long as the session runs.
RunReport::RunReport(SimSession& session, std::ostream& out) : session_(session), out_(out) {
    session_.window.OnLineChanged([this](int line, const std::string& text) {
        if (line == kStatusLine) Line("status: " + text);
    });
    MainCycle::Events events;
    events.autoPlayStarted = [this] { Line("auto-play on"); };
    events.autoPlayStopped = [this](StopReason reason) {
        // Whole seconds only: a stop at 61'900 ms is kept as 61, and the summary later shows it as
        // 0:01:01.000.
        stops_.push_back(Stop{session_.clock.Elapsed() / 1000, reason});
        Line(std::string("auto-play off: ") + StopReasonName(reason));
    };
    events.endScreenCounted = [this](const CountedEndScreen& counted) {
        char text[96];
        if (counted.finishedGame) {
            // The game's number comes from the global statistics as they stand at the event, the
            // score and tokens from the event itself.
            std::snprintf(text, sizeof text, "game %d: score %d, tokens %d", static_cast<int>(statistics.games),
                          static_cast<int>(counted.score), static_cast<int>(counted.tokens));
        } else {
            std::snprintf(text, sizeof text, "level: score %d, tokens %d", static_cast<int>(counted.score),
                          static_cast<int>(counted.tokens));
        }
        Line(text);
    };
    session_.SetCycleEvents(std::move(events));
}

void RunReport::Line(const std::string& text) const {
    out_ << '[' << FormatVirtualTime(session_.clock.Elapsed()) << "] " << text << '\n';
}

void RunReport::PrintSummary(double wallSeconds) const {
    const SkinPanel& panel = session_.window.Panel();
    const GameTruth& truth = session_.Truth();
    const uint64_t virtualMs = session_.clock.Elapsed();
    out_ << "\nsummary\n";
    out_ << "  panel:          " << panel.PanelLine(kGamesLine) << ", " << panel.PanelLine(kHiScoreLine) << ", "
         << panel.PanelLine(kTokensLine) << ", elapsed " << (panel.PanelLine(kElapsedLine).empty() ? "-" : panel.PanelLine(kElapsedLine))
         << '\n';
    out_ << "  practice log:   games " << truth.games << ", best score " << truth.hiScore << ", tokens " << truth.tokens
         << ", scores";
    // With 15 scores the first 12 are listed, followed by the total of 15.
    for (size_t i = 0; i < truth.scores.size() && i < kListedAtMost; ++i) out_ << ' ' << truth.scores[i];
    if (truth.scores.size() > kListedAtMost) out_ << " ... (" << truth.scores.size() << " in all)";
    out_ << '\n';
    out_ << "  clicks:         " << session_.Clicks().clicks << ", outside the game window " << session_.Clicks().outsideGame << '\n';
    out_ << "  auto-play stops:";
    if (stops_.empty()) out_ << " none";
    for (size_t i = 0; i < stops_.size() && i < kListedAtMost; ++i) {
        out_ << ' ' << FormatVirtualTime(stops_[i].second * 1000) << ' ' << StopReasonName(stops_[i].reason);
    }
    if (stops_.size() > kListedAtMost) out_ << " ... (" << stops_.size() << " in all)";
    out_ << '\n';
    char timing[96];
    std::snprintf(timing, sizeof timing, "  time:           virtual %s, wall %.2f s", FormatVirtualTime(virtualMs).c_str(), wallSeconds);
    out_ << timing << '\n';
}

void RunReport::Progress(long residentKilobytes) const {
    std::string text = "progress: games " + std::to_string(session_.Truth().games);
    if (residentKilobytes >= 0) text += ", resident " + std::to_string(residentKilobytes) + " kB";
    Line(text);
}

std::string RunReport::Difference() const {
    const GameTruth& truth = session_.Truth();
    std::string difference;
    // Adds nothing for equal values and otherwise one clause, parted from the one before by a
    // semicolon: games 3 on the panel, 4 in the practice log.
    const auto compare = [&](const char* what, int64_t panel, int64_t log) {
        if (panel == log) return;
        difference += (difference.empty() ? "" : "; ") + std::string(what) + " " + std::to_string(panel) +
                      " on the panel, " + std::to_string(log) + " in the practice log";
    };
    // The panel's side is the statistics global, not the text of the window's lines; of the scores
    // only the best is compared.
    compare("games", statistics.games, truth.games);
    compare("best score", statistics.hiScore, truth.hiScore);
    compare("tokens", statistics.tokens, truth.tokens);
    if (session_.Clicks().outsideGame != 0) {
        difference += (difference.empty() ? "" : "; ") + std::to_string(session_.Clicks().outsideGame) +
                      " clicks outside the game window";
    }
    return difference;
}

nlohmann::json RunReport::Json(double wallSeconds) const {
    const GameTruth& truth = session_.Truth();
    // An array from the start, so that a run without stops gives [] and not null.
    nlohmann::json stops = nlohmann::json::array();
    for (const Stop& stop : stops_) stops.push_back({{"second", stop.second}, {"reason", StopReasonName(stop.reason)}});
    return nlohmann::json{
        {"games", statistics.games},
        {"hiScore", statistics.hiScore},
        {"tokens", statistics.tokens},
        {"truth", {{"games", truth.games}, {"scores", truth.scores}, {"tokens", truth.tokens}, {"hiScore", truth.hiScore}}},
        {"clicks", session_.Clicks().clicks},
        {"clicksOutside", session_.Clicks().outsideGame},
        {"autoPlayStops", stops},
        {"virtualSeconds", static_cast<double>(session_.clock.Elapsed()) / 1000.0},
        {"wallSeconds", wallSeconds},
    };
}

}  // namespace vardel::simrun
