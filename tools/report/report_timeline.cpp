/*
 * Draws the report as one SVG picture, its rows stacked over a common time axis. RenderTimeline
 * builds a TimeAxis from the runs and then lets the row functions append to the same Svg, so one
 * moment has the same x in each row. A mark finds its place through its run number, which must be
 * the run's index in Report::runs. Positions are pixels with y growing downwards, so bars and
 * curves are measured up from a row's bottom. Later elements paint over earlier ones, which puts
 * the axis lines on top.
 */
#include "tools/report/report_timeline.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/event_log.h"
#include "tools/report/report_html.h"
#include "tools/report/report_names.h"

namespace vardel::report {
namespace {

// The time axis starts at this x, so a longer row name would run into the marks.
constexpr double kLabelWidth = 110;  // the rows' names on the left
constexpr double kRunGap = 10;       // between two program runs
constexpr double kRunMinWidth = 4;

// The rows are placed by hand: changing one height means moving the tops below it, kAxisTop and
// kHeight.
struct Row {
    double top;
    double height;
};
constexpr Row kActivityRow{8, 16};
constexpr Row kAutoPlayRow{34, 16};
constexpr Row kScoreRow{62, 80};
constexpr Row kTokensRow{154, 60};
constexpr Row kPressRow{226, 60};
constexpr double kAxisTop = 292;
constexpr double kHeight = 322;

// One decimal is enough for pixels. The decimal sign follows the C locale, and a comma there would
// break the x,y pairs of the polyline.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Times of the runs to x: the runs side by side in the log's order, each as wide as its
// share of the running time. Gaps of kRunGap and a least width of kRunMinWidth shrink as
// runs grow many, so every run keeps a width above 0 whatever their count.
class TimeAxis {
public:
    TimeAxis(const std::vector<Run>& runs, double left, double width) {
        const double count = static_cast<double>(runs.size());
        // The gaps together take at most a quarter of the width: in 808 px, 2 runs keep the full
        // 10 px, while 101 runs get 2.02 px each.
        const double gap = runs.size() > 1 ? std::min(kRunGap, width / 4 / (count - 1)) : 0;
        const double runsWidth = width - gap * std::max(count - 1, 0.0);
        // At most half of a run's even share, so something is left to divide by length: 101 runs
        // in 606 px get 3 px each, not 4.
        const double least = runs.empty() ? 0 : std::min(kRunMinWidth, runsWidth / count / 2);
        const double spare = runsWidth - least * count;
        LocalMs total = 0;
        for (const Run& run : runs) total += run.Length();
        double x = left;
        for (const Run& run : runs) {
            // Runs of one record each have no length to share by, so they get equal widths.
            // Otherwise runs of 3 h and 1 h in 808 px become 4 + 592.5 and 4 + 197.5 px, with a 10
            // px gap between them.
            const double share = total > 0 ? static_cast<double>(run.Length()) / static_cast<double>(total) : 1 / count;
            const double w = least + spare * share;
            pieces_.push_back(Piece{run.from, run.to, x, x + w});
            x += w + gap;
        }
    }

    // One run's stretch of time and of the picture; its index in pieces_ is the run's number.
    struct Piece {
        LocalMs from, to;
        double x0, x1;
    };
    const std::vector<Piece>& Pieces() const { return pieces_; }

    // A time of run `run`, held inside the run.
    double X(int run, LocalMs at) const {
        // An unknown run lands at the left edge of the picture, outside the time area, instead of
        // reading past the vector.
        if (run < 0 || static_cast<size_t>(run) >= pieces_.size()) return 0;
        const Piece& piece = pieces_[static_cast<size_t>(run)];
        const LocalMs length = piece.to - piece.from;
        // Holding the time inside the run matters for PressRow, whose minutes can begin before the
        // run does and end after it. std::clamp needs its bounds in order, so a run must not end
        // before it starts.
        const LocalMs into = std::clamp<LocalMs>(at - piece.from, 0, length);
        // A run without length puts its times at its left edge, which avoids dividing by 0.
        return piece.x0 + (length > 0 ? (piece.x1 - piece.x0) * static_cast<double>(into) / static_cast<double>(length) : 0);
    }

private:
    std::vector<Piece> pieces_;
};

class Svg {
public:
    // A width below 1 is raised to 1, so a span of a few seconds in a long log can still be seen
    // and pointed at. The title becomes the browser's tooltip and is escaped here; fill is not, so
    // it has to be a fixed colour.
    void Rect(double x, double y, double w, double h, const char* fill, const std::string& title = {}) {
        out_ += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(std::max(w, 1.0)) + "\" height=\"" +
                Number(h) + "\" fill=\"" + fill + "\">";
        if (!title.empty()) out_ += "<title>" + EscapeHtml(title) + "</title>";
        out_ += "</rect>";
    }
    void Text(double x, double y, const std::string& text, const char* anchor = "start") {
        out_ += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\">" + EscapeHtml(text) + "</text>";
    }
    // Writes the element as it is; the caller escapes the text inside it.
    void Raw(const std::string& element) { out_ += element; }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

// The row's name, and notes below it one a line.
void RowLabel(Svg& svg, const Row& row, const std::string& name, const std::vector<std::string>& notes = {}) {
    // SVG places text by its baseline, hence 12 px below the row's top for the name and 13 px more
    // for each further note. A row 16 px high has no room for notes.
    svg.Text(0, row.top + 12, name);
    double y = row.top + 26;
    for (const std::string& note : notes) {
        svg.Raw("<text class=\"note\" x=\"0\" y=\"" + Number(y) + "\">" + EscapeHtml(note) + "</text>");
        y += 13;
    }
    svg.Raw("<line class=\"base\" x1=\"" + Number(kLabelWidth) + "\" x2=\"100%\" y1=\"" + Number(row.top + row.height) + "\" y2=\"" +
            Number(row.top + row.height) + "\"/>");
}

void ActivityRow(Svg& svg, const Report& report, const TimeAxis& axis) {
    RowLabel(svg, kActivityRow, "Status");
    for (const ActivitySpan& span : report.activity) {
        const double x0 = axis.X(span.run, span.from);
        // The width is the difference of two axis positions, so a span keeps to its own run and
        // does not reach into the gap.
        svg.Rect(x0, kActivityRow.top, axis.X(span.run, span.to) - x0, kActivityRow.height, ActivityColour(span.activity),
                 std::string(ActivityName(span.activity)) + ", " + ClockTime(span.from) + ", " + FormatDuration(span.Length()));
    }
}

void AutoPlayRow(Svg& svg, const Report& report, const TimeAxis& axis) {
    RowLabel(svg, kAutoPlayRow, "Auto-play");
    for (const AutoPlaySession& session : report.autoPlay) {
        const double x0 = axis.X(session.run, session.from);
        svg.Rect(x0, kAutoPlayRow.top, axis.X(session.run, session.to) - x0, kAutoPlayRow.height, StopColour(session.reason),
                 ClockTime(session.from) + ", " + FormatDuration(session.Length()) + ", " + std::to_string(session.games) +
                     " games; stopped: " + StopMeaning(session.reason));
    }
}

void ScoreRow(Svg& svg, const Report& report, const TimeAxis& axis) {
    RowLabel(svg, kScoreRow, "Game scores", {"best " + std::to_string(report.bestScore)});
    // Leaves 4 px at the top and bottom, the radius of a dot, so the best and the lowest score
    // stay inside the row.
    const double top = kScoreRow.top + 4, height = kScoreRow.height - 8;
    // At least 1, so a log without a score does not divide by 0. The best score may come from a
    // level's panel, in which case no dot reaches the top.
    const double best = static_cast<double>(std::max<int64_t>(1, report.bestScore));
    for (const Game& game : report.games) {
        // A score of 500 with a best of 1,000 lies halfway: 66 + 72 * 0.5 = 102. The clamp keeps a
        // score below 0 on the bottom line.
        const double y = top + height * (1.0 - std::clamp(static_cast<double>(game.score) / best, 0.0, 1.0));
        svg.Raw("<circle class=\"game\" cx=\"" + Number(axis.X(game.run, game.at)) + "\" cy=\"" + Number(y) + "\" r=\"4\"><title>" +
                EscapeHtml(ClockTime(game.at) + ": score " + std::to_string(game.score) + ", tokens " + std::to_string(game.tokens)) +
                "</title></circle>");
    }
}

void TokensRow(Svg& svg, const Report& report, const TimeAxis& axis) {
    const int64_t total = report.Tokens();
    RowLabel(svg, kTokensRow, "Tokens so far", {std::to_string(total) + " in all"});
    // The label is written in either case; the curve needs a first and a last run to span.
    if (report.tokenGains.empty() || report.runs.empty()) return;
    const double bottom = kTokensRow.top + kTokensRow.height;
    const auto y = [&](int64_t sum) {
        // With a total of 40, a sum of 10 lies 14 px above the bottom and the full sum 56 px,
        // leaving 4 px for the stroke.
        return bottom - (kTokensRow.height - 4) * static_cast<double>(sum) / static_cast<double>(std::max<int64_t>(total, 1));
    };
    std::string points;
    const auto add = [&points](double x, double at) {
        if (!points.empty()) points += ' ';
        points.append(Number(x)).append(",").append(Number(at));
    };
    // Starts at zero with the first run, so the wait before the first tokens shows as a flat line.
    add(axis.X(0, report.runs.front().from), bottom);
    int64_t sum = 0;
    for (const TokenGain& gain : report.tokenGains) {
        const double x = axis.X(gain.run, gain.at);
        // Two points at one x, before and after the gain, draw a step; a single point would slope
        // as if tokens came in gradually.
        add(x, y(sum));
        sum += gain.tokens;
        add(x, y(sum));
    }
    // Carries the last sum on to the end of the log.
    add(axis.X(static_cast<int>(report.runs.size()) - 1, report.runs.back().to), y(sum));
    svg.Raw("<polyline class=\"tokens\" points=\"" + points + "\"/>");
}

void PressRow(Svg& svg, const Report& report, const TimeAxis& axis) {
    // Starts at 1 because the scale below divides by it.
    int64_t most = 1;
    for (const PressMinute& minute : report.pressMinutes) most = std::max(most, minute.presses);
    RowLabel(svg, kPressRow, "Presses a minute", {"most " + std::to_string(most), "red: did not land"});
    const double bottom = kPressRow.top + kPressRow.height;
    for (const PressMinute& minute : report.pressMinutes) {
        const double x0 = axis.X(minute.run, minute.minute);
        // Half a pixel is left between neighbouring minutes, but a bar does not get thinner than 1
        // px, even where a long log squeezes the minutes together.
        const double w = std::max(1.0, axis.X(minute.run, minute.minute + 60'000) - x0 - 0.5);
        const double scale = (kPressRow.height - 2) / static_cast<double>(most);
        // The two parts are stacked. With a most of 20 the scale is 2.9, so 10 presses with 2
        // missed give 23.2 px from the bottom up and 5.8 px of red on top, together the height of
        // 10 presses.
        const double landed = static_cast<double>(minute.presses - minute.missed) * scale;
        const double missed = static_cast<double>(minute.missed) * scale;
        const std::string title = ClockTime(minute.minute) + ": " + std::to_string(minute.presses) + " presses, " +
                                  std::to_string(minute.missed) + " did not land";
        svg.Rect(x0, bottom - landed, w, landed, "#4a90d9", title);
        if (minute.missed > 0) svg.Rect(x0, bottom - landed - missed, w, missed, "#d9534f", title);
    }
}

void Axis(Svg& svg, const TimeAxis& axis) {
    const auto& pieces = axis.Pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        svg.Raw("<line class=\"run\" x1=\"" + Number(pieces[i].x0) + "\" x2=\"" + Number(pieces[i].x0) + "\" y1=\"0\" y2=\"" +
                Number(kAxisTop + 4) + "\"/>");
        // A run's start is written where there is room for it.
        const bool roomy = pieces[i].x1 - pieces[i].x0 > 130 || pieces.size() == 1;
        if (i == 0 || roomy) svg.Text(pieces[i].x0, kAxisTop + 16, ClockTime(pieces[i].from));
    }
    // One line lower than the start times and ending at the right edge, so it does not run into
    // the start of a short last run.
    if (!pieces.empty()) svg.Text(pieces.back().x1, kAxisTop + 30, ClockTime(pieces.back().to), "end");
}

}  // namespace

std::string RenderTimeline(const Report& report, int width) {
    // Leaves 2 px free at the right edge: a width of 920 gives an axis of 808 px, from 110 to 918.
    // The width has to be well above kLabelWidth, or no room is left for the runs.
    const TimeAxis axis(report.runs, kLabelWidth, width - kLabelWidth - 2);
    Svg svg;
    svg.Raw("<svg class=\"timeline\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
            Number(kHeight) + "\" role=\"img\" aria-label=\"Vardel over time\">");
    ActivityRow(svg, report, axis);
    AutoPlayRow(svg, report, axis);
    ScoreRow(svg, report, axis);
    TokensRow(svg, report, axis);
    PressRow(svg, report, axis);
    Axis(svg, axis);
    svg.Raw("</svg>");
    return svg.Take();
}

}  // namespace vardel::report
