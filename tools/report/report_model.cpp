/*
 * Folds the log's records, in order, into the figures of a Report. BuildReport feeds them one at a
 * time to a Builder, which holds what is still open (run, status, auto-play session) and books a
 * stretch of time once something ends it. A change therefore has to close the old stretch before
 * it alters the state, or the time goes to the wrong activity. Finish closes what the last record
 * left open and moves the tallies by minute and by window into the report, so it must follow the
 * last Add. Totals and rates are worked out from the finished lists on request.
 */
#include "tools/report/report_model.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <optional>
#include <string_view>
#include <utility>

#include "app/main_cycle.h"

namespace vardel::report {
namespace {

// What the status text alone can tell. Whether Found means playing or monitoring depends on the
// session and is decided in Current.
enum class Seen { Found, Searching, NotFound, Covered, Other };

struct StatusText {
    Seen seen;
    std::string cover;  // the covering window's title, for Covered
};

// The not-found and covered texts are matched by their beginning because more may follow them. A
// text that fits nothing becomes Other, so its time is still counted.
StatusText ReadStatus(const std::string& text) {
    namespace st = status_texts;
    for (const char* found : {st::kMonitoring, st::kThinking, st::kPlaying}) {
        if (text == found) return {Seen::Found, {}};
    }
    if (text == st::kSearching || text == st::kSearchingZoomReset) return {Seen::Searching, {}};
    // With or without what the system lacks to list its windows.
    if (text.starts_with(st::kGameNotFound)) return {Seen::NotFound, {}};
    const std::string_view coveredBy = st::kCoveredBy;
    if (text.starts_with(coveredBy)) return {Seen::Covered, text.substr(coveredBy.size())};
    return {Seen::Other, {}};
}

// Walks the records in order and keeps what is open: the run, the status, the session.
class Builder {
public:
    explicit Builder(Report& report) : r_(report) {}

    // An event without a branch here still moves the end of its run. Fields read with j[...] must
    // be present and of the type asked for, as operator[] on a const json does not check for a
    // missing key; those that may be absent go through value().
    void Add(const Record& record) {
        // The first record may belong to run 0, which run_ already equals, hence the separate test
        // for no runs.
        if (r_.runs.empty() || record.run != run_) StartRun(record);
        // Taken after StartRun, whose push_back can move the runs in memory.
        Run& run = r_.runs.back();
        run.to = record.at;
        const nlohmann::json& j = record.json;
        const std::string& e = record.event;
        if (e == "start") {
            run.version = j.value("version", "");
        } else if (e == "status") {
            // Books the time under the old status before it is replaced.
            ChangeAt(record.at);
            status_ = ReadStatus(j["text"].get<std::string>());
        } else if (e == "autoPlay") {
            // Has to come before Open and Close, since Current tells Playing from Monitoring by
            // the open session.
            ChangeAt(record.at);
            if (j["on"].get<bool>()) Open(record.at);
            else Close(record.at, j.value("reason", ""));
        } else if (e == "endPanel") {
            const int64_t tokens = j["tokens"].get<int64_t>();
            const int64_t score = j["score"].get<int64_t>();
            // Tokens and the best score count for a level's panel too; a Game is added just for a
            // finished one.
            r_.tokenGains.push_back(TokenGain{record.at, record.run, tokens});
            if (j["finishedGame"].get<bool>()) {
                r_.games.push_back(Game{record.at, record.run, score, tokens});
                if (session_) ++session_->games;
            }
            r_.bestScore = std::max(r_.bestScore, score);
        } else if (e == "click") {
            const bool inGame = j["inGame"].get<bool>();
            ++r_.clicks;
            if (!inGame) ++r_.clicksOutsideGame;
            Press(record.at, record.run, !inGame);
            if (session_) ++session_->clicks;
        } else if (e == "pressRefused") {
            // A refused press is not a click: it enters neither r_.clicks nor the session's count.
            ++r_.pressesRefused;
            ++covers_[j["cover"].get<std::string>()].refusedPresses;
            Press(record.at, record.run, true);
        } else if (e == "failure") {
            r_.failures.push_back(Failure{record.at, j["what"].get<std::string>()});
        } else if (e == "exit") {
            run.exited = true;
        }
    }

    // Call it once, after the last record; a second call would append the minutes and covers
    // again.
    void Finish() {
        EndRun();
        for (auto& [runMinute, counts] : minutes_) r_.pressMinutes.push_back(counts);
        for (auto& [title, cover] : covers_) {
            cover.title = title;
            r_.covers.push_back(cover);
        }
        // The map hands the covers over by title, and the stable sort keeps that order where both
        // figures are equal.
        std::stable_sort(r_.covers.begin(), r_.covers.end(), [](const Cover& a, const Cover& b) {
            return a.coveredMs != b.coveredMs ? a.coveredMs > b.coveredMs : a.refusedPresses > b.refusedPresses;
        });
    }

private:
    void StartRun(const Record& record) {
        // Must come first, while run_, status_ and session_ still describe the run that ends.
        EndRun();
        run_ = record.run;
        r_.runs.push_back(Run{{record.at, record.at, record.run}, {}, false});
        // A status does not carry over: the time before the new run's first status belongs to no
        // activity.
        status_.reset();
        activityFrom_ = record.at;
    }

    // The open span and session end where the run's last record is.
    void EndRun() {
        if (r_.runs.empty()) return;
        const Run& run = r_.runs.back();
        // Before Close, which resets the session and would turn the last Playing stretch into
        // Monitoring.
        ChangeAt(run.to);
        if (session_) Close(run.to, run.exited ? "exit" : "");
    }

    std::optional<Activity> Current() const {
        if (!status_) return std::nullopt;
        switch (status_->seen) {
            case Seen::Found: return session_ ? Activity::Playing : Activity::Monitoring;
            case Seen::Searching: return Activity::Searching;
            case Seen::NotFound: return Activity::NotFound;
            case Seen::Covered: return Activity::Covered;
            case Seen::Other: return Activity::Other;
        }
        return std::nullopt;
    }

    // The activity so far ends at `at`; the next one starts there.
    void ChangeAt(LocalMs at) {
        const std::optional<Activity> activity = Current();
        // The start moves to `at` even when nothing is booked below, so time without a status is
        // not counted later under the next one.
        const LocalMs from = std::exchange(activityFrom_, at);
        if (!activity || at <= from) return;
        r_.activityMs[static_cast<size_t>(*activity)] += at - from;
        if (*activity == Activity::Covered) covers_[status_->cover].coveredMs += at - from;
        // Joins a stretch that continues the last span: searching from 0 to 4 s and again from 4
        // to 9 s becomes one span of 9 s. Two windows covering in turn also share one Covered
        // span, while covers_ keeps their times apart.
        if (!r_.activity.empty() && r_.activity.back().activity == *activity && r_.activity.back().run == run_ &&
            r_.activity.back().to == from) {
            r_.activity.back().to = at;
        } else {
            r_.activity.push_back(ActivitySpan{{from, at, run_}, *activity});
        }
    }

    void Open(LocalMs at) {
        if (session_) return;  // a second "on": the session goes on
        session_ = AutoPlaySession{{at, at, run_}, {}, 0, 0};
    }

    void Close(LocalMs at, const std::string& reason) {
        if (!session_) return;
        // A session ending for this reason is counted and then dropped, so its length, games and
        // clicks stay out of the session figures. Its time remains under Playing in activityMs,
        // where ChangeAt has already booked it.
        if (reason == StopReasonName(StopReason::PlayHint)) {
            ++r_.playHints;
        } else {
            session_->to = at;
            session_->reason = reason;
            r_.autoPlay.push_back(*session_);
        }
        session_.reset();
    }

    void Press(LocalMs at, int run, bool missed) {
        // Rounds down to the start of the minute: 125,000 becomes 120,000.
        const LocalMs minute = at - at % 60'000;
        // A new key starts with zero counts. One minute shared by two runs gives two entries,
        // because the run is part of the key.
        PressMinute& counts = minutes_[{run, minute}];
        counts.minute = minute;
        counts.run = run;
        ++counts.presses;
        if (missed) ++counts.missed;
    }

    // The caller's report, filled in place; it must outlive the builder.
    Report& r_;
    int run_ = 0;
    std::optional<StatusText> status_;
    LocalMs activityFrom_ = 0;
    std::optional<AutoPlaySession> session_;
    std::map<std::pair<int, LocalMs>, PressMinute> minutes_;  // by run, then minute
    std::map<std::string, Cover> covers_;
};

}  // namespace

Report BuildReport(const LogRecords& log) {
    Report report;
    report.files = log.files;
    report.broken = log.broken;
    Builder builder(report);
    for (const Record& record : log.records) builder.Add(record);
    builder.Finish();
    return report;
}

int64_t Report::Tokens() const {
    return std::accumulate(tokenGains.begin(), tokenGains.end(), int64_t{0},
                           [](int64_t sum, const TokenGain& gain) { return sum + gain.tokens; });
}

LocalMs Report::RunningMs() const {
    return std::accumulate(runs.begin(), runs.end(), LocalMs{0}, [](LocalMs sum, const Run& run) { return sum + run.Length(); });
}

LocalMs Report::AutoPlayMs() const {
    return std::accumulate(autoPlay.begin(), autoPlay.end(), LocalMs{0},
                           [](LocalMs sum, const AutoPlaySession& s) { return sum + s.Length(); });
}

double Report::TokensPerHour(LocalMs ms) const {
    // 18 tokens in 540,000 ms (9 minutes) give 120 an hour.
    return ms > 0 ? static_cast<double>(Tokens()) * 3'600'000.0 / static_cast<double>(ms) : 0.0;
}

double Report::ClicksPerMinute() const {
    const LocalMs ms = AutoPlayMs();
    // Adds up the sessions' own clicks, not `clicks`, so those made with auto-play off or during a
    // Play Hint are left out.
    const int64_t sessionClicks = std::accumulate(autoPlay.begin(), autoPlay.end(), int64_t{0},
                                           [](int64_t sum, const AutoPlaySession& s) { return sum + s.clicks; });
    return ms > 0 ? static_cast<double>(sessionClicks) * 60'000.0 / static_cast<double>(ms) : 0.0;
}

}  // namespace vardel::report

namespace vardel::report {

// Expects the lines of one file next to each other; a file met again later would be named a second
// time.
std::string DescribeBrokenLines(const std::vector<BrokenLine>& broken) {
    constexpr size_t kListedAtMost = 50;
    if (broken.empty()) return {};
    std::string text = std::to_string(broken.size()) + (broken.size() == 1 ? " broken line" : " broken lines") + " skipped:";
    size_t listed = 0;
    // The limit holds across files and is tested in both loops: 60 broken lines in one file give
    // 50 numbers and then "and 10 more".
    for (size_t i = 0; i < broken.size() && listed < kListedAtMost;) {
        size_t end = i;
        while (end < broken.size() && broken[end].file == broken[i].file) ++end;
        text += (i == 0 ? " " : "; ") + broken[i].file + (end - i == 1 ? " line " : " lines ");
        for (size_t k = i; k < end && listed < kListedAtMost; ++k, ++listed) {
            text += (k == i ? "" : ", ") + std::to_string(broken[k].line);
        }
        i = end;
    }
    if (listed < broken.size()) text += " and " + std::to_string(broken.size() - listed) + " more";
    return text;
}

// A negative length counts as 0, and the rest is cut off, not rounded: 3,725,000 ms gives "1 h 02
// min", its last 5 s dropped.
std::string FormatDuration(LocalMs ms) {
    const int64_t seconds = std::max<LocalMs>(ms, 0) / 1000;
    char text[48];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%lld h %02lld min", static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60));
    } else if (seconds >= 60) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
    } else {
        std::snprintf(text, sizeof text, "%lld s", static_cast<long long>(seconds));
    }
    return text;
}

}  // namespace vardel::report
