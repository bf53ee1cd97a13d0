#pragma once
// Vardel.log read back: every line that is a record, on one time line, and every line
// that is not. Portable, no I/O: the caller hands in the files' texts.
//
// A record is a JSON object with "time" ("YYYY-MM-DD HH:MM:SS", local), "ms" (a whole
// number, milliseconds since the program opened its log) and "event" (a text); the
// fields of the events the report reads must have their types (app/event_log.h; scores
// and tokens whole numbers from 0 to 2^32), or the line is broken. Any
// other line, an empty one included, is broken; an unknown event is a record. "ms" is at
// most 2^32 - 1, as the log writes it.
//
// A program run starts at a "start" record, or where "ms" goes back (a run whose start
// was lost). Within a run the time of a record is the wall time of the run's first record
// minus its "ms", plus the record's "ms": exact to the millisecond between records, and
// to the second against the wall clock. Vardel.log.1 continues into Vardel.log in the
// same run, so the files are read oldest first, whatever order they are given in.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vardel::report {

// Local time in milliseconds since 1601-01-01 00:00:00 (LocalSeconds x 1000).
using LocalMs = int64_t;

struct LogText {
    std::string name;  // as the user named the file: for messages and the page
    std::string text;
};

struct BrokenLine {
    std::string file;
    int64_t line = 0;  // from 1
};

struct Record {
    LocalMs at = 0;
    int run = 0;  // program runs counted from 0 in the order of the log (a clock set back may
                  // give a later run an earlier time)
    std::string event;
    nlohmann::json json;  // the whole line
};

struct LogRecords {
    std::vector<std::string> files;  // the order read: oldest first
    std::vector<Record> records;
    std::vector<BrokenLine> broken;  // in the order read
};

LogRecords ReadRecords(const std::vector<LogText>& logs);

// Seconds since 1601-01-01 of "YYYY-MM-DD HH:MM:SS"; false when the text is not one.
bool ParseLocalTime(const std::string& text, int64_t& seconds);

}  // namespace vardel::report
