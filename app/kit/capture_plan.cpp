/*
 * Turns plan text into one record per screenshot and writes such records back as text. ParsePlan
 * cuts the text into lines, Words cuts a line into words, and ParseLine reads the words as a
 * screen, a file and keyed values, checking screen names and piece ids against the tables of
 * kit_screens. A failure travels up as an empty optional plus a message, and the first bad line
 * ends the parse, so a caller gets the whole plan or none of it. FormatPlan goes the other way,
 * one line per record with the keys in a fixed order.
 */
#include "app/kit/capture_plan.h"

#include <charconv>
#include <sstream>

#include "app/kit/kit_screens.h"

namespace vardel::kit {
namespace {

// The words of a line: runs of non-space, or text in double quotes.
std::optional<std::vector<std::string>> Words(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        // '\r' counts as a space, so a plan saved with Windows line ends leaves no stray character
        // on the last word of a line.
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
            ++at;
        } else if (line[at] == '#') {
            // A '#' starts a comment only where a word would begin; inside quotes or in the middle
            // of a word, as in shot#2.bmp, it is an ordinary character.
            break;
        } else if (line[at] == '"') {
            // There is no escape character: the next quote closes the word, whatever precedes it.
            // An empty pair of quotes still gives a word, an empty one.
            const size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) {
                error = "a quote is not closed";
                return std::nullopt;
            }
            words.emplace_back(line.substr(at + 1, close - at - 1));
            at = close + 1;
        } else {
            size_t end = at;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            words.emplace_back(line.substr(at, end - at));
            at = end;
        }
    }
    return words;
}

std::optional<int32_t> Number(std::string_view text) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits with an optional minus. from_chars takes no leading space or
    // '+', reports an empty text or a value beyond 32 bits through ec, and stops early at trailing
    // characters, which the end check catches: "12x" is refused.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Point> PointOf(std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = Number(text.substr(0, comma));
    const auto y = Number(text.substr(comma + 1));
    // Both halves must be whole numbers from zero up. A second comma ends up in the y text, so
    // "10,20,30" fails in Number.
    if (!x || !y || *x < 0 || *y < 0) return std::nullopt;
    return Point{*x, *y};
}

// Seed ids separated by commas, '-' for a slot without one.
std::optional<std::vector<int>> Seeds(std::string_view text, size_t most) {
    std::vector<int> ids;
    size_t at = 0;
    // `<=` lets the loop run once more when the text is empty or ends in a comma; the empty item
    // then fails in Number and the list is refused. For "178,-" the items start at 0 and 4, and at
    // becomes 6, past the size of 5, which ends it.
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view item = text.substr(at, comma - at);
        if (item == "-") {
            ids.push_back(kTakenPacket);
        } else {
            const auto id = Number(item);
            // 282 is a seed piece to kit_screens but not a seed a packet can hold, so a plan may
            // not name it.
            if (!id || !IsSeedPiece(*id) || *id == 282) return std::nullopt;
            ids.push_back(*id);
        }
        at = comma + 1;
    }
    // A list shorter than the slot count is accepted; the slots after its end simply have no
    // entry.
    if (ids.size() > most) return std::nullopt;
    return ids;
}

std::string FormatSeeds(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) {
        if (!text.empty()) text += ',';
        text += id == kTakenPacket ? std::string("-") : std::to_string(id);
    }
    return text;
}

// Expects at least one word, which ParsePlan ensures by skipping empty lines, and an empty `error`
// on entry, since the loop takes any text in it as a failure.
std::optional<PlannedCapture> ParseLine(const std::vector<std::string>& words, std::string& error) {
    PlannedCapture capture;
    capture.screen = words[0];
    if (!FindKitScreen(capture.screen)) {
        error = "no screen is called \"" + capture.screen + "\"";
        return std::nullopt;
    }
    if (words.size() < 2) {
        error = "the screenshot's file is missing";
        return std::nullopt;
    }
    capture.file = words[1];
    // Keys may come in any order. A repeated anchor, score, tokens, panel or bar replaces the
    // earlier value, while each point is added to the list.
    for (size_t i = 2; i < words.size(); i += 2) {
        const std::string& key = words[i];
        const bool pointKey = key == "point";
        if (i + 1 >= words.size() || (pointKey && i + 2 >= words.size())) {
            error = "\"" + key + "\" wants a value";
            return std::nullopt;
        }
        const std::string& value = words[i + 1];
        if (key == "anchor") {
            capture.anchor = PointOf(value);
            if (!capture.anchor) error = "the anchor is not X,Y";
        } else if (key == "score" || key == "tokens") {
            const auto number = Number(value);
            if (!number || *number < 0) error = "the " + key + " is not a number";
            (key == "score" ? capture.score : capture.tokens) = number;
        } else if (key == "panel" || key == "bar") {
            const auto ids = Seeds(value, key == "panel" ? kPanelSlots : kBarSlots);
            if (!ids) error = "the " + key + " is not a list of seed ids and '-'";
            else (key == "panel" ? capture.panel : capture.bar) = *ids;
        } else if (pointKey) {
            const auto id = Number(value);
            const auto at = PointOf(words[i + 2]);
            if (!id || !IsPointedPiece(*id)) error = "a point names no sun or marker id";
            else if (!at) error = "a point is not X,Y";
            else capture.points.emplace_back(*id, *at);
            // A point takes three words, its key, id and place, so this step adds to the loop's
            // own two.
            ++i;
        } else {
            error = "\"" + key + "\" is not a word of the plan";
        }
        if (!error.empty()) return std::nullopt;
    }
    return capture;
}

}  // namespace

std::optional<std::vector<PlannedCapture>> ParsePlan(std::string_view text, std::string& error) {
    std::vector<PlannedCapture> plan;
    int lineNumber = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        // Blank and comment lines are counted too, so the number in a message matches what a text
        // editor shows.
        ++lineNumber;
        std::string lineError;
        const auto words = Words(text.substr(at, end - at), lineError);
        at = end + 1;
        std::optional<PlannedCapture> capture;
        if (words && words->empty()) continue;
        if (words) capture = ParseLine(*words, lineError);
        if (!capture) {
            error = "line " + std::to_string(lineNumber) + ": " + lineError;
            return std::nullopt;
        }
        // ParseLine does not know its place in the text, so the line number is filled in here.
        capture->line = lineNumber;
        plan.push_back(std::move(*capture));
    }
    if (plan.empty()) {
        error = "the plan names no screenshot";
        return std::nullopt;
    }
    return plan;
}

std::string FormatPlan(const std::vector<PlannedCapture>& plan) {
    std::ostringstream out;
    for (const PlannedCapture& capture : plan) {
        // The file is always quoted, so a name with spaces stays one word when the plan is read
        // again.
        out << capture.screen << " \"" << capture.file << '"';
        if (capture.anchor) out << " anchor " << capture.anchor->x << ',' << capture.anchor->y;
        if (capture.score) out << " score " << *capture.score;
        if (capture.tokens) out << " tokens " << *capture.tokens;
        // An empty list is left out along with its key, because the parser refuses a key without a
        // value. A list of taken packets only is not empty and is written as dashes.
        if (!capture.panel.empty()) out << " panel " << FormatSeeds(capture.panel);
        if (!capture.bar.empty()) out << " bar " << FormatSeeds(capture.bar);
        for (const auto& [id, p] : capture.points) out << " point " << id << ' ' << p.x << ',' << p.y;
        out << '\n';
    }
    return out.str();
}

}  // namespace vardel::kit
