/*
 * Turns each program event into one JSON line and appends it to the log file. An event method
 * fills an ordered JSON object and hands it to Write, which puts the time, the milliseconds since
 * opening and the event name in front; Append then rotates the file if the line would pass the
 * cap, writes and flushes. All of them share one output stream whose open state is the on/off
 * switch: after a failed open or write, later lines are dropped. The byte count is kept by hand,
 * so each append and each rotation has to update it.
 */
#include "app/event_log.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "app/settings_json.h"

namespace vardel {

// Defined here so that the header needs no JSON include. The ordered type keeps insertion order,
// so the keys reach the file in the order the event methods add them.
struct EventLog::Fields {
    // Starts as an empty object rather than null, because Write merges it with update(), which
    // throws on anything but an object. Exit relies on this: it passes no fields.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
};

namespace {

using Json = nlohmann::ordered_json;

constexpr int64_t kSecondsPerDay = 86'400;

// Floor division, so times before the epoch still land on their day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

const char* WindowChangeName(WindowChange change) {
    switch (change) {
        case WindowChange::Tray: return "tray";
        case WindowChange::Restored: return "restored";
        case WindowChange::Collapsed: return "collapsed";
        case WindowChange::Expanded: return "expanded";
    }
    // Reached only by a value outside the four enumerators. The switch has no default, so a
    // compiler with switch warnings can point at a new enumerator left out above.
    return "?";
}

}  // namespace

std::string FormatLocalTime(LocalSeconds local) {
    using namespace std::chrono;
    // With floor division the second below stays in 0..86399. For local = -1 the day is -1 and the
    // second 86399, which prints as 1600-12-31 23:59:59; plain division would give day 0 and
    // second -1.
    const int64_t day = FloorDiv(local, kSecondsPerDay);
    const int64_t second = local - day * kSecondsPerDay;
    const year_month_day date{sys_days{year{1601} / January / 1} + days{day}};
    // A four-digit year needs 19 characters and the terminator; snprintf cuts off anything longer
    // than the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return text;
}

EventLog::EventLog(const std::filesystem::path& folder, TimeSource now, uint64_t capBytes)
    : path_(folder / kEventLogName), now_(std::move(now)), capBytes_(capBytes) {
    // Read before the file is opened and even if that fails, so the time source must be callable
    // when the log is constructed.
    openTick_ = now_().tick;
    // Append mode creates a missing file but not a missing folder, and keeps the lines of earlier
    // program starts.
    out_.open(path_, std::ios::binary | std::ios::app);
    if (!out_.is_open()) return;
    std::error_code error;
    // What earlier starts left in the file counts towards the cap. If the size cannot be read it
    // is taken as 0, so the first line is written without a rotation.
    const uintmax_t existing = std::filesystem::file_size(path_, error);
    size_ = error ? 0 : existing;
}

void EventLog::Start(const PicturesInUse& pictures, const LoggedFolders& folders) {
    Fields fields;
    fields.json["version"] = kLoggedVersion;
    fields.json["settings"] = SettingsAsJson();
    // Merges the picture fields into the top level beside "version" and "settings" instead of
    // nesting them. A field of the same name as one set earlier would replace it, so "folders" is
    // added after this.
    fields.json.update(PicturesInUseJson(pictures));
    fields.json["folders"] =
        Json{{"settings", folders.settings}, {"log", folders.log}, {"besideProgram", folders.besideProgram}};
    Write("start", fields);
}

void EventLog::BitmapRefused(std::string_view file, std::string_view reason) {
    Fields fields;
    fields.json = Json{{"file", std::string(file)}, {"reason", std::string(reason)}};
    Write("bitmapRefused", fields);
}

void EventLog::Diagnostics(std::string_view folder, bool ok, std::string_view what) {
    Fields fields;
    fields.json = Json{{"folder", std::string(folder)}, {"ok", ok}};
    // Left out when empty, so a line carries "what" only when there is something to tell.
    if (!what.empty()) fields.json["what"] = std::string(what);
    Write("diagnostics", fields);
}

void EventLog::PressFoundNoGame(bool saved) {
    Fields fields;
    fields.json["saved"] = saved;
    Write("noGame", fields);
}

void EventLog::Status(std::string_view text) {
    Fields fields;
    fields.json["text"] = std::string(text);
    Write("status", fields);
}

// Reads the totals from the shared statistics at the moment of the call, so the counted screen
// must already have been added to them.
void EventLog::EndPanel(const CountedEndScreen& counted) {
    Fields fields;
    fields.json = Json{{"finishedGame", counted.finishedGame}, {"score", counted.score}, {"tokens", counted.tokens},
                       {"games", statistics.games},  {"hiScore", statistics.hiScore}, {"tokensTotal", statistics.tokens}};
    Write("endPanel", fields);
}

void EventLog::AutoPlayOn() {
    Fields fields;
    fields.json["on"] = true;
    Write("autoPlay", fields);
}

void EventLog::AutoPlayOff(StopReason reason) {
    Fields fields;
    fields.json = Json{{"on", false}, {"reason", StopReasonName(reason)}};
    Write("autoPlay", fields);
}

void EventLog::Window(WindowChange change) {
    Fields fields;
    fields.json["state"] = WindowChangeName(change);
    Write("window", fields);
}

// The settings are logged whether or not the save succeeded; "ok" tells the two cases apart.
void EventLog::SettingsSaved(bool ok) {
    Fields fields;
    fields.json = Json{{"ok", ok}, {"settings", SettingsAsJson()}};
    Write("settingsSaved", fields);
}

void EventLog::SettingsLoaded() {
    Fields fields;
    fields.json["settings"] = SettingsAsJson();
    Write("settingsLoaded", fields);
}

void EventLog::Click(Point screenPoint, bool inGame) {
    Fields fields;
    fields.json = Json{{"x", screenPoint.x}, {"y", screenPoint.y}, {"inGame", inGame}};
    Write("click", fields);
}

void EventLog::PressRefused(Point screenPoint, std::string_view coverTitle) {
    Fields fields;
    fields.json = Json{{"x", screenPoint.x}, {"y", screenPoint.y}, {"cover", std::string(coverTitle)}};
    Write("pressRefused", fields);
}

void EventLog::CursorNotArrived(Point screenPoint, Point cursor) {
    Fields fields;
    fields.json = Json{{"x", screenPoint.x}, {"y", screenPoint.y}, {"cursorX", cursor.x}, {"cursorY", cursor.y}};
    Write("cursorNotArrived", fields);
}

void EventLog::Keys(std::string_view chord, bool sent, std::string_view toTitle, std::string_view toProgram) {
    Fields fields;
    fields.json = Json{{"keys", std::string(chord)}, {"sent", sent}, {"to", std::string(toTitle)},
                       {"program", std::string(toProgram)}};
    Write("keys", fields);
}

void EventLog::Zoom(const ZoomTending& tending, std::string_view windowName, bool sent) {
    Fields fields;
    fields.json = Json{{"window", std::string(windowName)},
                       {"browser", BrowserZoomName(tending.browser)},
                       {"displayPercent", ScalePercent(tending.dpi)},
                       {"zoomPercent", ZoomPercentNeeded(tending)},
                       {"try", tending.tries},
                       {"sent", sent}};
    Write("zoom", fields);
}

void EventLog::ZoomNeeded(const ZoomTending& tending) {
    Fields fields;
    fields.json = Json{{"zoomPercent", ZoomPercentNeeded(tending)}, {"text", ZoomNeededText(tending)}};
    Write("zoomNeeded", fields);
}

void EventLog::PageChanged(GameScreen::PageChange change) {
    Fields fields;
    fields.json["what"] = PageChangeName(change);
    Write("pageChanged", fields);
}

void EventLog::WindowAside(const Rect& rect, bool collapsed) {
    Fields fields;
    fields.json = Json{{"left", rect.left}, {"top", rect.top},           {"right", rect.right},
                       {"bottom", rect.bottom}, {"collapsed", collapsed}};
    Write("windowAside", fields);
}

void EventLog::Failure(std::string_view what) {
    Fields fields;
    fields.json["what"] = std::string(what);
    Write("failure", fields);
}

void EventLog::Exit() { Write("exit", Fields{}); }

void EventLog::Write(std::string_view event, const Fields& fields) {
    if (!out_.is_open()) return;
    const LogTime at = now_();
    // The unsigned difference stays right across a wrap of the tick count: opened at 4294967000
    // and now at 704 gives 296 + 704 = 1000 ms.
    Json line{{"time", FormatLocalTime(at.local)}, {"ms", static_cast<uint32_t>(at.tick - openTick_)},
              {"event", std::string(event)}};
    // An event field called "time", "ms" or "event" would overwrite the value just set, so event
    // methods must not use these names.
    line.update(fields.json);
    // Indent -1 keeps the object on one line, and line breaks inside texts are escaped, so one
    // line stays one event. The false leaves non-ASCII text as UTF-8, and the replace handler
    // keeps dump from throwing on invalid bytes.
    Append(line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n');
}

void EventLog::Append(const std::string& line) {
    // An empty file is never rotated, so a line longer than the whole cap is still written. With a
    // cap of 1048576 and 1048500 bytes used, a 76-byte line just fits, while a 77-byte line
    // rotates first.
    if (size_ > 0 && size_ + line.size() > capBytes_) Rotate();
    // Checked again because Rotate closes the file and may fail to open it anew.
    if (!out_.is_open()) return;
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    // Flushing before the test below lets a write error that was still hidden in the buffer show
    // in the stream's state.
    out_.flush();
    if (!out_) {
        // A full disk or a lost file: stop logging rather than keep failing.
        out_.close();
        return;
    }
    size_ += line.size();
}

void EventLog::Rotate() {
    // The file must be closed before it is renamed, since Windows does not normally let an open
    // file be moved.
    out_.close();
    std::error_code error;
    const std::filesystem::path rotated = std::filesystem::path(path_).replace_filename(kRotatedEventLogName);
    // The result of this removal does not matter: rename sets the same error object again, and
    // only that outcome decides how the log is reopened.
    std::filesystem::remove(rotated, error);
    std::filesystem::rename(path_, rotated, error);
    // When the old log cannot be moved aside, it is started over so the cap still holds.
    out_.open(path_, std::ios::binary | (error ? std::ios::trunc : std::ios::app));
    // Holds on both paths, as the file at path_ is either new or truncated.
    size_ = 0;
}

}  // namespace vardel
