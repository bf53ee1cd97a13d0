/*
 * Turns the texts of log files into one list of records on a common time line, with the lines that
 * are not records listed apart. ReadFile splits each text and ParseLine accepts or rejects every
 * line, checking the fields against the table in ReadFields. ReadRecords then orders the files,
 * numbers the program runs and computes each record's time. A bad line never stops the reading.
 */
#include "tools/report/log_records.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <limits>
#include <sstream>
#include <utility>

namespace vardel::report {
namespace {

using Json = nlohmann::json;

// Count: a whole number from 0 to kLargestCount.
enum class Type { Bool, Count, Text };

// Above any score or token count the program logs (32-bit), and small enough that the sum
// of every line of thousands of the largest logs stays inside 64 bits.
constexpr int64_t kLargestCount = int64_t{1} << 32;

struct FieldType {
    const char* name;
    Type type;
    bool optional = false;  // may be missing; when there, of its type
};

struct EventFields {
    const char* event;
    std::vector<FieldType> fields;
};

// The fields the report reads, by event; other fields and events are not checked. The
// report reads no field that is not here.
const std::vector<EventFields>& ReadFields() {
    // Built once, on the first call. A field without a third value is required.
    static const std::vector<EventFields> table{
        {"start", {{"version", Type::Text, true}}},
        {"status", {{"text", Type::Text}}},
        {"endPanel", {{"finishedGame", Type::Bool}, {"score", Type::Count}, {"tokens", Type::Count}}},
        {"autoPlay", {{"on", Type::Bool}, {"reason", Type::Text, true}}},
        {"click", {{"inGame", Type::Bool}}},
        {"pressRefused", {{"cover", Type::Text}}},
        {"failure", {{"what", Type::Text}}},
    };
    return table;
}

bool HasType(const Json& value, Type type) {
    switch (type) {
        case Type::Bool: return value.is_boolean();
        case Type::Count:
            // The parser stores -1 as signed and 3.0 as floating point, so both fail the first
            // test. The limit itself is allowed, and comparing unsigned keeps values above the
            // signed range from turning negative.
            return value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(kLargestCount);
        case Type::Text: return value.is_string();
    }
    return false;
}

bool FieldsHaveTheirTypes(const Json& json, const std::string& event) {
    for (const EventFields& entry : ReadFields()) {
        if (event != entry.event) continue;
        for (const FieldType& field : entry.fields) {
            const auto found = json.find(field.name);
            // A missing field passes only if it is optional; one that is there must have its type
            // even then. A JSON null counts as there, so it fails.
            if (found == json.end() ? !field.optional : !HasType(*found, field.type)) return false;
        }
    }
    return true;
}

// A line as read: the wall time in seconds and the run's milliseconds.
struct Line {
    int64_t second = 0;
    uint64_t ms = 0;
    std::string event;
    Json json;
};

bool ParseLine(const std::string& text, Line& line) {
    // With false as the last argument bad JSON, an empty text included, gives a discarded value
    // instead of an exception.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    const auto time = json.find("time");
    const auto ms = json.find("ms");
    const auto event = json.find("event");
    if (time == json.end() || !time->is_string() || !ParseLocalTime(time->get<std::string>(), line.second)) return false;
    // The bound also lets ReadRecords cast ms to the signed LocalMs without loss.
    if (ms == json.end() || !ms->is_number_unsigned() || ms->get<uint64_t>() > std::numeric_limits<uint32_t>::max()) return false;
    if (event == json.end() || !event->is_string()) return false;
    line.ms = ms->get<uint64_t>();
    line.event = event->get<std::string>();
    if (!FieldsHaveTheirTypes(json, line.event)) return false;
    // The move comes last because time, ms and event point into json.
    line.json = std::move(json);
    return true;
}

struct FileLines {
    std::string name;
    std::vector<Line> lines;
    std::vector<int64_t> broken;
};

FileLines ReadFile(const LogText& log) {
    FileLines file{log.name, {}, {}};
    std::istringstream in(log.text);
    int64_t number = 0;
    for (std::string text; std::getline(in, text);) {
        // Counted before parsing, so numbers start at 1 and match the lines of the file, broken
        // ones included.
        ++number;
        // getline cuts only at the line feed, so a file with Windows line ends leaves a carriage
        // return here.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        Line line;
        if (ParseLine(text, line)) file.lines.push_back(std::move(line));
        else file.broken.push_back(number);
    }
    return file;
}

}  // namespace

bool ParseLocalTime(const std::string& text, int64_t& seconds) {
    // "YYYY-MM-DD HH:MM:SS": digits everywhere but at 4, 7, 10, 13 and 16.
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
    // sizeof counts the closing null: 20 - 1 = 19 characters.
    if (text.size() != sizeof kShape - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // Once every d is known to be a digit, stoi below cannot throw or meet a sign.
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    const auto number = [&text](size_t at, size_t length) { return std::stoi(text.substr(at, length)); };
    using namespace std::chrono;
    const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                              day{static_cast<unsigned>(number(8, 2))}};
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // date.ok() refuses days the calendar lacks, such as 30 February. seconds is written only
    // after this test.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return false;
    // 1601-01-02 01:02:03 is 1 day, so 86,400 + 3,600 + 120 + 3 = 90,123.
    const int64_t days = (sys_days{date} - sys_days{year{1601} / January / 1}).count();
    seconds = days * 86'400 + hour * 3600 + minute * 60 + second;
    return true;
}

LogRecords ReadRecords(const std::vector<LogText>& logs) {
    std::vector<FileLines> files;
    for (const LogText& log : logs) files.push_back(ReadFile(log));
    // Oldest first by the first record; a file without records keeps its place at the end.
    std::stable_sort(files.begin(), files.end(), [](const FileLines& a, const FileLines& b) {
        const auto first = [](const FileLines& f) {
            return f.lines.empty() ? std::numeric_limits<int64_t>::max() : f.lines.front().second;
        };
        return first(a) < first(b);
    });

    LogRecords result;
    // These three live outside the file loop, so a run goes on from one file into the next.
    // Starting at -1 makes the first record open run 0.
    int run = -1;
    LocalMs runBase = 0;
    uint64_t lastMs = 0;
    for (FileLines& file : files) {
        result.files.push_back(file.name);
        for (const int64_t number : file.broken) result.broken.push_back(BrokenLine{file.name, number});
        for (Line& line : file.lines) {
            // An equal ms stays in the run; only a smaller one, such as 200 after 500, opens a new
            // run.
            if (run < 0 || line.event == "start" || line.ms < lastMs) {
                ++run;
                // A first record at second 100 with ms 2,500 gives the base 97,500; a later one
                // with ms 4,000 is then at 101,500, whatever its own wall time says.
                runBase = line.second * 1000 - static_cast<LocalMs>(line.ms);
            }
            lastMs = line.ms;
            result.records.push_back(Record{runBase + static_cast<LocalMs>(line.ms), run, std::move(line.event), std::move(line.json)});
        }
    }
    return result;
}

}  // namespace vardel::report
