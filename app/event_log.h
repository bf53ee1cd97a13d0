#pragma once
// Vardel.log: what the program did, one JSON object a line, for the user and for
// end-to-end tests that read the file while the program runs (every line is flushed).
//
// Each line is {"time":"YYYY-MM-DD HH:MM:SS","ms":N,"event":NAME, ...fields}: the local
// wall time, and the 32-bit millisecond ticks since the log was opened (unsigned
// difference, so it survives the tick count's wrap). Texts are written as UTF-8 with
// every invalid byte replaced by U+FFFD.
//
// The log is optional by nature: a folder that is missing or not writable, or a log that
// cannot be opened, means no log; every event is then ignored. Nothing here throws.
// When a line would take the file past the cap, the file becomes Vardel.log.1 (replacing
// an older one) and a new Vardel.log is started. UI thread only.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cycle_window.h"
#include "app/pictures_in_use.h"
#include "app/main_cycle.h"
#include "app/statistics.h"
#include "res/version.h"

namespace vardel {

inline constexpr char kEventLogName[] = "Vardel.log";
inline constexpr char kRotatedEventLogName[] = "Vardel.log.1";
inline constexpr uint64_t kDefaultEventLogCapBytes = uint64_t{1} << 20;
inline constexpr char kLoggedVersion[] = VARDEL_VERSION_TEXT;

// The moment of an event: local wall time (seconds since 1601-01-01, a Windows FILETIME
// divided by 10^7) and the 32-bit millisecond tick count.
struct LogTime {
    LocalSeconds local = 0;
    uint32_t tick = 0;
};

// "YYYY-MM-DD HH:MM:SS" of a LocalSeconds.
std::string FormatLocalTime(LocalSeconds local);

enum class WindowChange { Tray, Restored, Collapsed, Expanded };

// The folders the program keeps its files in, as the start line names them.
struct LoggedFolders {
    std::string settings;  // Quorin.ini and the bitmaps/ replacements
    std::string log;       // Vardel.log and the diagnostics folders
    bool besideProgram = true;  // both are the program's own folder
};

class EventLog {
public:
    using TimeSource = std::function<LogTime()>;

    // Opens (appending) `folder`/Vardel.log; the tick count read now is "ms" 0. The
    // folder is never created.
    EventLog(const std::filesystem::path& folder, TimeSource now, uint64_t capBytes = kDefaultEventLogCapBytes);
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // A log file is open and being written.
    bool IsOpen() const { return out_.is_open(); }

    // "start": "version", the settings as loaded (settings/settings.h), the pictures in
    // use (PicturesInUseJson's fields) and the folders in use ("folders": {"settings",
    // "log", "besideProgram"}).
    void Start(const PicturesInUse& pictures = {}, const LoggedFolders& folders = {});
    // "bitmapRefused": a file of the bitmaps/ folder that was not taken, and why.
    void BitmapRefused(std::string_view file, std::string_view reason);
    // "diagnostics": the folder of what Vardel sees, by its name beside the program, and
    // whether it was written whole; `what` says what failed.
    void Diagnostics(std::string_view folder, bool ok, std::string_view what = {});
    // "noGame": a press of AutoPlay, Play Hint or Show Hint found no located game, and
    // whether it wrote the diagnostics folder (logged after the folder's own line).
    void PressFoundNoGame(bool saved);
    // "status": line 0's new text; the caller logs changes only.
    void Status(std::string_view text);
    // "endPanel": the counted end screen and the statistics counters after it.
    void EndPanel(const CountedEndScreen& counted);
    // "autoPlay": {"on":true}.
    void AutoPlayOn();
    // "autoPlay": {"on":false,"reason":StopReasonName(reason)}.
    void AutoPlayOff(StopReason reason);
    // "window": {"state":"tray"|"restored"|"collapsed"|"expanded"}.
    void Window(WindowChange change);
    // "settingsSaved": whether the save succeeded, and the settings saved.
    void SettingsSaved(bool ok);
    // "settingsLoaded": the settings as read again after the file changed on disk.
    void SettingsLoaded();
    // "click": a press of a mouse button the program made, at a screen point, and whether
    // the press landed in the game window (the top-level window at the point is the game's).
    void Click(Point screenPoint, bool inGame);
    // "pressRefused": a press not made because another window showed at its screen point;
    // that window's title.
    void PressRefused(Point screenPoint, std::string_view coverTitle);
    // "cursorNotArrived": a press not made because the cursor had not reached its screen
    // point in time; where the cursor was.
    void CursorNotArrived(Point screenPoint, Point cursor);
    // "keys": a chord the program sent ("ctrl+numpad0"), whether it all went out, and the
    // title and program of the window in front that it went to.
    void Keys(std::string_view chord, bool sent, std::string_view toTitle, std::string_view toProgram);
    // "zoom": a round of zoom keys for the browser window named: its browser, the display's
    // scale, the zoom it aims at and which round it was. The browser keeps that zoom for
    // the site.
    void Zoom(const ZoomTending& tending, std::string_view windowName, bool sent);
    // "zoomNeeded": the rounds did not make the game readable; what the player is asked.
    void ZoomNeeded(const ZoomTending& tending);
    // "pageChanged": the rest of a move was dropped, and why ("window", "scale",
    // "anchor", "notAnswering", "minimised").
    void PageChanged(GameScreen::PageChange change);
    // "windowAside": our window moved beside the game, its new outer rectangle, and
    // whether it was collapsed to fit.
    void WindowAside(const Rect& rect, bool collapsed);
    // "failure": something the user was not told about.
    void Failure(std::string_view what);
    // "exit".
    void Exit();

private:
    struct Fields;  // the event's fields, in the order written
    void Write(std::string_view event, const Fields& fields);
    void Append(const std::string& line);
    void Rotate();

    std::filesystem::path path_;
    TimeSource now_;
    uint64_t capBytes_;
    uint32_t openTick_ = 0;
    uint64_t size_ = 0;
    std::ofstream out_;
};

}  // namespace vardel
