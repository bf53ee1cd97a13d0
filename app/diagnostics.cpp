/*
 * Gathers a capture, its near misses, the window list, the settings and the log's tail into
 * memory, then writes them as one folder. Gathering and writing are separate steps:
 * GatherDiagnostics reads the live screen and the shared location state, while WriteDiagnostics
 * needs only the finished contents, a parent folder and a time. The chosen window is settled
 * first, because the capture, the search zones and each window's verdict all depend on it. A file
 * that cannot be written is named in the result and does not stop the others.
 */
#include "app/diagnostics.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/diagnostics_overlay.h"
#include "app/event_log.h"
#include "app/redaction.h"
#include "app/settings_json.h"
#include "locate/anchor_families.h"
#include "locate/game_area.h"
#include "locate/near_miss.h"
#include "locate/window_search.h"
#include "platform/files/file_problem.h"
#include "platform/files/png_file.h"
#include "platform/utf8.h"
#include "vision/capture.h"

namespace vardel {
namespace {

using Json = nlohmann::ordered_json;

constexpr size_t kTitleChars = 250;
constexpr size_t kClassChars = 100;
constexpr ColourRef kSweepZoneColour = MakeColour(200, 200, 200);
// The yellow bar family has this same yellow; a zone is told from a near miss by its single line
// and by having no count above it.
constexpr ColourRef kLocatedZoneColour = MakeColour(255, 255, 0);

// Edges are written as given, so their meaning depends on the source: the virtual screen's right
// and bottom lie one past the last pixel, while a search zone's are inclusive.
Json RectJson(const Rect& r) { return Json{{"left", r.left}, {"top", r.top}, {"right", r.right}, {"bottom", r.bottom}}; }

// Window titles and log texts can hold bytes that are not valid UTF-8. The library's default
// handler would throw on them; this one puts a replacement character in their place.
std::string Dump(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace) + '\n'; }

// Why the window search passes over a window, given the window it chose (null: none).
std::string SearchVerdict(const WindowSystem& windows, WindowHandle window, WindowHandle chosen) {
    // Tested first, so the chosen window is reported as such whatever its verdict would be now.
    if (window == chosen) return "chosen";
    const WindowVerdict verdict = CandidateVerdict(windows, window);
    if (verdict != WindowVerdict::Candidate) return WindowVerdictText(verdict);
    return chosen ? "a candidate; the search took the chosen window"
                  : "a candidate, not taken: the game was seen before and another window shows at its place";
}

Json WindowsJson(const WindowSystem& windows, WindowHandle chosen) {
    Json list = Json::array();
    for (WindowHandle window : windows.TopLevelWindows()) {
        const std::optional<Rect> rect = windows.OuterRect(window);
        // A window without an outer rectangle keeps its entry, with a null `rect`.
        list.push_back(Json{{"title", windows.Title(window, kTitleChars)},
                            {"class", windows.ClassName(window, kClassChars)},
                            {"rect", rect ? RectJson(*rect) : Json()},
                            {"visible", windows.IsVisible(window)},
                            {"minimised", windows.IsMinimised(window)},
                            {"search", SearchVerdict(windows, window, chosen)}});
    }
    return list;
}

// Only the window's size goes in, so the zones are counted from its top-left corner and fit a
// capture of that window, not one of the whole screen.
std::vector<OverlayZone> SearchZones(Size window, bool located) {
    std::vector<OverlayZone> zones;
    for (int32_t zone = kFirstSearchZone; zone <= kLastSweepZone; ++zone) {
        zones.push_back({SearchZoneRect(zone, window.width, window.height, locationState.lastAnchorMatch), kSweepZoneColour});
    }
    // Added last so that its frame is drawn over the grey ones where they meet.
    if (located) zones.push_back({SearchZoneRect(kLocatedZone, window.width, window.height, locationState.lastAnchorMatch), kLocatedZoneColour});
    return zones;
}

// How the browser's zoom is tended for the display's scale: the zoom it aims at, the
// rounds of keys sent, what the player is asked when they did not do, and at which
// scales its page can be read; null while the game window is no browser's.
Json DisplayScaleJson() {
    if (locationState.zoomTending.browser == BrowserZoom::NotABrowser) return nullptr;
    // Zero presses and no presses differ: a held 0 gives readable true and zoomOutPresses 0, an
    // empty value gives readable false and null.
    return Json{{"dpi", locationState.zoomTending.dpi},
                {"percent", ScalePercent(locationState.zoomTending.dpi)},
                {"readable", locationState.zoomTending.presses.has_value()},
                {"zoomOutPresses", locationState.zoomTending.presses ? Json(*locationState.zoomTending.presses) : Json(nullptr)},
                {"readableScales", ReadableScales(locationState.zoomTending.browser)},
                {"zoomPercent", ZoomPercentNeeded(locationState.zoomTending)},
                {"keyRounds", locationState.zoomTending.tries},
                {"needed", locationState.zoomTending.needed ? Json(ZoomNeededText(locationState.zoomTending)) : Json(nullptr)}};
}

Json SeenJson(const GameScreen& screen, bool windowCaptured, const Rect& captured, const std::vector<OverlayZone>& zones,
              const std::vector<AnchorNearMiss>& misses) {
    Json zoneList = Json::array();
    for (const OverlayZone& zone : zones) zoneList.push_back(RectJson(zone.rect));
    Json missList = Json::array();
    for (const AnchorNearMiss& miss : misses) {
        missList.push_back(Json{{"family", AnchorKindName(miss.kind)},
                                {"kind", miss.kind},
                                {"colour", FamilyColourName(miss.kind)},
                                {"template", miss.templateId},
                                {"rect", RectJson(miss.rect)},
                                {"differing", miss.differing},
                                {"pixels", miss.pixels},
                                {"insideSearchZones", miss.inSweep}});
    }
    // The anchor's kind and position are written as they stand even when the game is not located,
    // so read them together with `located`.
    return Json{{"capture", windowCaptured ? "the chosen game window" : "the whole virtual screen"},
                {"captureRect", RectJson(captured)},
                {"located", screen.IsAreaLocated()},
                {"anchorKind", AnchorKindName(locationState.anchorKind)},
                {"anchor", Json{{"x", screen.anchorX}, {"y", screen.anchorY}}},
                {"searchZones", zoneList},
                {"displayScale", DisplayScaleJson()},
                {"nearMisses", missList}};
}

Json SystemJson(const DisplayFacts& displays, const PicturesInUse& pictures) {
    Json monitors = Json::array();
    for (const DisplayFacts::Monitor& m : displays.monitors) {
        monitors.push_back(Json{{"rect", RectJson(m.rect)}, {"dpiX", m.dpiX}, {"dpiY", m.dpiY}, {"primary", m.primary}, {"hdr", m.hdr}});
    }
    return Json{{"version", kLoggedVersion},
                {"settings", SettingsAsJson()},
                {"pictures", PicturesInUseJson(pictures)},
                {"virtualScreen", RectJson(displays.virtualScreen)},
                {"systemDpi", displays.systemDpi},
                {"monitors", monitors}};
}

// Every string value redacted before the text is made, so no key, escape or value of
// another type is ever touched.
std::string RedactedDump(Json json, const PrivateTexts& privateTexts) {
    // `json` was taken by value, so only this copy is changed.
    RedactJsonStrings(json, privateTexts);
    return Dump(json);
}

}  // namespace

// Reads the rotated log first so that the lines come out oldest first, and holds no more than
// `count` between reads. With a count of 500, 800 rotated lines and 120 current ones, the result
// is the last 380 of the former and all 120 of the latter. A log that cannot be opened adds no
// lines.
std::string LastLogLines(const std::filesystem::path& folder, size_t count) {
    std::deque<std::string> lines;
    for (const char* name : {kRotatedEventLogName, kEventLogName}) {
        std::ifstream in(folder / name, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(std::move(line));
            if (lines.size() > count) lines.pop_front();
        }
    }
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

std::string DiagnosticsFolderName(LocalSeconds now) {
    std::string stamp = FormatLocalTime(now);  // YYYY-MM-DD HH:MM:SS
    // Colons are not allowed in Windows file names. Erasing starts after the ten characters of the
    // date, so 14:07:09 becomes 140709, and the space before it then turns into a hyphen.
    stamp.erase(std::remove(stamp.begin() + 10, stamp.end(), ':'), stamp.end());
    std::replace(stamp.begin(), stamp.end(), ' ', '-');
    return kDiagnosticsFolderPrefix + stamp;
}

Diagnostics GatherDiagnostics(const Platform& platform, GameScreen& screen, const DiagnosticsFacts& facts) {
    Diagnostics d;
    // A located game keeps its window. Otherwise the choice made here stays in `screen` after this
    // call.
    if (!screen.IsAreaLocated()) screen.PickGameWindow();
    const WindowHandle chosen = screen.gameWindow;
    const std::optional<Rect> outer = chosen ? platform.windows.OuterRect(chosen) : std::nullopt;
    Rect captured = platform.input.VirtualScreen();
    if (outer) {
        CaptureGameWindow(platform, chosen, d.capture);
        captured = *outer;
    } else {
        // GrabScreen takes inclusive edges, hence the minus one: a screen from 0 to 1920 is
        // grabbed as 0 to 1919.
        d.capture = GrabScreen(platform.screen, Rect{captured.left, captured.top, captured.right - 1, captured.bottom - 1});
    }
    // Without a window capture there are no zones to draw, since they are in window coordinates.
    // The near misses are searched for in either kind of capture.
    const bool windowCaptured = outer && !d.capture.IsEmpty();
    const std::vector<AnchorNearMiss> misses = FindAnchorNearMisses(d.capture, platform.templates);
    const std::vector<OverlayZone> zones =
        windowCaptured ? SearchZones(Size{outer->Width(), outer->Height()}, screen.IsAreaLocated()) : std::vector<OverlayZone>{};
    d.overlay = DrawOverlay(d.capture, zones, misses);

    d.windowsJson = RedactedDump(WindowsJson(platform.windows, chosen), facts.privateTexts);
    d.seenJson = Dump(SeenJson(screen, windowCaptured, captured, zones, misses));
    d.systemJson = RedactedDump(SystemJson(facts.displays, facts.pictures), facts.privateTexts);
    d.logTail = RedactLogLines(LastLogLines(facts.logFolder, kDiagnosticsLogLines), facts.privateTexts);
    return d;
}

DiagnosticsWritten WriteDiagnostics(const std::filesystem::path& parent, LocalSeconds now, const Diagnostics& contents) {
    DiagnosticsWritten written;
    const std::string base = DiagnosticsFolderName(now);
    std::error_code error;
    std::filesystem::path folder;
    // Tries the plain name, then "-2" up to "-99", and ends as soon as one folder is made. Two
    // saves within the same second therefore get separate folders.
    for (int n = 1; n < 100 && folder.empty(); ++n) {
        written.folderName = n == 1 ? base : base + "-" + std::to_string(n);
        // create_directory is false for a folder that is there already, and fails for a file
        // of that name: either takes the next name.
        const std::filesystem::path candidate = parent / written.folderName;
        // A separate code keeps `error` for the message below. The link itself is examined, not
        // its target, so a dangling link counts as a taken name. When nothing has the name, the
        // failure lies elsewhere, such as a missing parent, and further names would not help.
        std::error_code ignored;
        if (std::filesystem::create_directory(candidate, error)) folder = candidate;
        else if (error && !std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored))) break;
    }
    if (folder.empty()) {
        // When every name was taken by a folder, no error is set and the bracketed part is left
        // out.
        written.what = "the folder could not be made" + (error ? " (" + error.message() + ")" : std::string());
        return written;
    }
    std::vector<std::string> failed;
    // An empty image counts as not written and is never handed to the PNG writer.
    if (contents.capture.IsEmpty() || !files::WritePngFile(utf8::Utf8FromPath(folder / "capture.png"), contents.capture)) {
        failed.push_back("capture.png");
    }
    if (contents.overlay.IsEmpty() || !files::WritePngFile(utf8::Utf8FromPath(folder / "overlay.png"), contents.overlay)) {
        failed.push_back("overlay.png");
    }
    for (const auto& [name, text] : {std::pair{"windows.json", &contents.windowsJson}, std::pair{"seen.json", &contents.seenJson},
                                     std::pair{"system.json", &contents.systemJson}, std::pair{"log.txt", &contents.logTail}}) {
        if (!files::WriteWholeFile(utf8::Utf8FromPath(folder / name), *text)) failed.push_back(name);
    }
    written.ok = failed.empty();
    // Builds one line such as "not written: capture.png, log.txt". The folder and whatever was
    // written into it stay.
    for (const std::string& name : failed) written.what += (written.what.empty() ? "not written: " : ", ") + name;
    return written;
}

}  // namespace vardel
