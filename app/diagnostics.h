#pragma once
// What Vardel sees, saved as a folder a player can look at and decide to share: the
// capture, the overlay of the searched zones and near misses, every top-level window with
// the step of the window search that rejected it, the settings, the version, the screens,
// and the last lines of the log. Nothing in it names the player: the texts the system
// knows as the user's name, home folder and machine name are replaced wherever they show.
// UI thread only.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/cycle_window.h"
#include "app/pictures_in_use.h"
#include "app/redaction.h"
#include "locate/game_screen.h"
#include "platform/platform.h"
#include "image/cx_image.h"

namespace vardel {

inline constexpr char kDiagnosticsFolderPrefix[] = "Vardel-diagnostics-";
inline constexpr size_t kDiagnosticsLogLines = 500;
// What stands in the place of the player's user name, home folder and machine name.
inline constexpr char kUserPlaceholder[] = "<user>";
inline constexpr char kHomePlaceholder[] = "<home>";
inline constexpr char kMachinePlaceholder[] = "<machine>";

// The screens as the system reports them (physical pixels).
struct DisplayFacts {
    struct Monitor {
        Rect rect;
        int dpiX = 96;
        int dpiY = 96;
        bool primary = false;
        bool hdr = false;  // advanced colour on: the capture comes out pale
    };
    Rect virtualScreen;
    std::vector<Monitor> monitors;
    int systemDpi = 96;
};

// What only the operating system's part knows.
struct DiagnosticsFacts {
    DisplayFacts displays;
    // Texts that name the player, each with the placeholder that stands in its place
    // (app/redaction.h): replaced in the string values of the JSON files and the log.
    PrivateTexts privateTexts;
    std::filesystem::path logFolder;  // where Vardel.log and Vardel.log.1 are
    PicturesInUse pictures;           // the reference pictures the program runs with
};

// The folder's contents, before they are written.
struct Diagnostics {
    CxImage capture;          // capture.png
    CxImage overlay;          // overlay.png
    std::string windowsJson;  // windows.json
    std::string seenJson;     // seen.json: the chosen window, the location, zones, near misses
    std::string systemJson;   // system.json: version, settings, the pictures in use, screens
    std::string logTail;      // log.txt
};

// Gathers everything now: a fresh capture of the chosen game window (the whole virtual
// screen when none is chosen) and the near misses in it. While the game is not located,
// the window is chosen again first, as the next monitor tick would: a game started since
// the last tick is the one described. Slow (a whole-capture search per template): for a
// player's request only, never during the ticks. UI thread.
Diagnostics GatherDiagnostics(const Platform& platform, GameScreen& screen, const DiagnosticsFacts& facts);

// The last `count` lines of Vardel.log.1 followed by Vardel.log in `folder`.
std::string LastLogLines(const std::filesystem::path& folder, size_t count);

// "Vardel-diagnostics-YYYY-MM-DD-HHMMSS" for a local time.
std::string DiagnosticsFolderName(LocalSeconds now);

struct DiagnosticsWritten {
    std::string folderName;  // inside the parent; with "-2", "-3", ... when the name was taken
    bool ok = false;
    std::string what;        // what failed
};
// Writes the folder inside `parent`.
DiagnosticsWritten WriteDiagnostics(const std::filesystem::path& parent, LocalSeconds now, const Diagnostics& contents);

}  // namespace vardel
