// Vardel.log: the exact lines, the wall time, rotation at the cap, no log where none can
// be written, invalid bytes, and the wiring to the main cycle.
#include "app/event_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/diagnostics_saver.h"
#include "app/event_log_wiring.h"
#include "app/logged_input.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_platform.h"
#include "settings/settings.h"
#include "support/temp_folder.h"

namespace vardel {
namespace {

namespace fs = std::filesystem;

// Sends events to an EventLog in a temporary folder, with a clock moved by hand, and reads the
// file back while the log is still open. The first tests cover the log alone: line text, dates,
// rotation, places it cannot write to and invalid bytes. The later ones put StatusLoggingWindow,
// DiagnosticsSaver, LogEvents and LoggedInputDevice in front of it and compare what reached the
// window or the desktop with what was logged. Settings and statistics are process-wide and end up
// in some lines, so a test either sets them first or builds its expected text from their current
// values.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// 2026-12-13 01:48:00 local, as seconds since 1601-01-01.
constexpr LocalSeconds kSomeMoment = 13'441'600'080;

// A clock the test moves by hand.
struct FakeTime {
    LogTime now{kSomeMoment, 0xFFFF'FF00u};  // the tick count wraps 256 ms after opening
    // The function refers to this object and does not copy the time, so a change to now shows in
    // the next event. The FakeTime has to outlive the log and stay where it is.
    EventLog::TimeSource Source() {
        return [this] { return now; };
    }
};

TEST(EventLog, WritesOneExactLinePerEvent) {
    // The values go by position and follow the field order of the settings text expected below;
    // swapping two of the booleans would compile and put them under the wrong names.
    userSettings = SettingsValues{7, false, true, true, false, 3, false, "C:\\sounds\\start.wav", false};
    // The end panel's line takes its running totals from here, while its score and tokens come
    // from the event.
    statistics.games = 4, statistics.hiScore = 9100, statistics.tokens = 260;

    const test::TempFolder folder("event-log");
    FakeTime time;
    EventLog log(folder.Path(), time.Source());
    ASSERT_TRUE(log.IsOpen());
    const std::string settings =
        R"({"PlaySpeed":7,"AlwaysHint":false,"MinimizeToTray":true,"AlwaysOnTop":true,"AlwaysPlayAgain":false,)"
        R"("PlayTime":3,"PlaySoundOnStart2":false,"SoundFile":"C:\\sounds\\start.wav","adventure":false})";
    // The call is stored and not made at once, so that the loop can move the clock between events.
    struct Case {
        std::function<void()> write;
        std::string fields;  // what follows "event"
    };
    // Some values are derived. Two replaced pictures leave 141 of 143 own ones in use. A display
    // at 120 dpi is 120 / 96 = 125 %, and the page zoom that cancels it is 100 / 1.25 = 80 %; at
    // 144 dpi it is 100 / 1.5, rounded to 67 %. The backslashes in paths are escaped, while the
    // Polish letter stays as plain UTF-8.
    const Case cases[] = {
        {[&] { log.Start({{171, 305}, false, ""}, {"/home/u/.config/vardel/", "/home/u/.local/state/vardel/", false}); },
         R"("event":"start","version":")" VARDEL_VERSION_TEXT R"(","settings":)" + settings +
             R"(,"pictureSet":"bitmaps folder","bitmapsReplaced":[171,305],"ownBitmapsInUse":141,"lettersLearned":false,"folders":{"settings":"/home/u/.config/vardel/","log":"/home/u/.local/state/vardel/","besideProgram":false})"},
        {[&] { log.Start({}, {"C:\\Users\\Łukasz\\AppData\\Local\\Vardel\\", "C:\\Users\\Łukasz\\AppData\\Local\\Vardel\\", false}); },
         R"("event":"start","version":")" VARDEL_VERSION_TEXT R"(","settings":)" + settings +
             R"(,"pictureSet":"built-in","bitmapsReplaced":[],"ownBitmapsInUse":143,"lettersLearned":false,"folders":{"settings":"C:\\Users\\Łukasz\\AppData\\Local\\Vardel\\","log":"C:\\Users\\Łukasz\\AppData\\Local\\Vardel\\","besideProgram":false})"},
        {[&] { log.BitmapRefused("bitmaps/173.bmp", "13 x 10 pixels, the built-in one is 12 x 10"); },
         R"("event":"bitmapRefused","file":"bitmaps/173.bmp","reason":"13 x 10 pixels, the built-in one is 12 x 10")"},
        {[&] { log.Diagnostics("Vardel-diagnostics-2026-12-13-114500", true); },
         R"("event":"diagnostics","folder":"Vardel-diagnostics-2026-12-13-114500","ok":true)"},
        {[&] { log.Status("Monitoring game..."); }, R"("event":"status","text":"Monitoring game...")"},
        {[&] { log.EndPanel(CountedEndScreen{true, 8500, 60}); },
         R"("event":"endPanel","finishedGame":true,"score":8500,"tokens":60,"games":4,"hiScore":9100,"tokensTotal":260)"},
        {[&] { log.AutoPlayOn(); }, R"("event":"autoPlay","on":true)"},
        {[&] { log.AutoPlayOff(StopReason::Hold); }, R"("event":"autoPlay","on":false,"reason":"hold")"},
        {[&] { log.Window(WindowChange::Tray); }, R"("event":"window","state":"tray")"},
        {[&] { log.Window(WindowChange::Restored); }, R"("event":"window","state":"restored")"},
        {[&] { log.Window(WindowChange::Collapsed); }, R"("event":"window","state":"collapsed")"},
        {[&] { log.Window(WindowChange::Expanded); }, R"("event":"window","state":"expanded")"},
        {[&] { log.SettingsSaved(false); }, R"("event":"settingsSaved","ok":false,"settings":)" + settings},
        {[&] { log.Click(Point{-12, 700}, false); }, R"("event":"click","x":-12,"y":700,"inGame":false)"},
        {[&] { log.Keys("ctrl+numpad0", true, "Lawn Warden - Chromium", "chrome.exe"); },
         R"("event":"keys","keys":"ctrl+numpad0","sent":true,"to":"Lawn Warden - Chromium","program":"chrome.exe")"},
        {[&] { log.Zoom(ZoomTending{120, BrowserZoom::Chromium, 2, {}, 1}, "Lawn Warden - Chromium", true); },
         R"("event":"zoom","window":"Lawn Warden - Chromium","browser":"chromium","displayPercent":125,"zoomPercent":80,"try":1,"sent":true)"},
        {[&] { log.ZoomNeeded(ZoomTending{144, BrowserZoom::Chromium, 4}); },
         R"("event":"zoomNeeded","zoomPercent":67,"text":"Set the page zoom to 67 %: Vardel cannot read the game")"},
        {[&] { log.PageChanged(GameScreen::PageChange::Anchor); }, R"("event":"pageChanged","what":"anchor")"},
        {[&] { log.Failure("the tray icon could not be added"); },
         R"("event":"failure","what":"the tray icon could not be added")"},
        {[&] { log.Exit(); }, R"("event":"exit")"},
    };
    std::vector<std::string> expected;
    for (int i = 0; const Case& c : cases) {
        // The event is written before the clock moves on, so the first one has 0 ms.
        c.write();
        // Event i is 1.5 s x i after the opening, across the tick count's wrap.
        const std::string second = (i < 7 ? "0" : "") + std::to_string(i * 3 / 2);
        // Whole seconds drop the half that the milliseconds keep: event 1 has second 01 and 1500
        // ms. Event 7 is the first with two digits, at second 10, and the last, event 19, falls on
        // second 28, so the minute in the text can stay fixed.
        expected.push_back(R"({"time":"2026-12-13 01:48:)" + second + R"(","ms":)" + std::to_string(1500 * i) + "," +
                           c.fields + "}");
        ++i;
        // The first step takes the 32-bit count past its end to 1244. Only an unsigned difference
        // from the opening tick still gives 1500.
        time.now.tick += 1500;
        // Worked out from the start each time, because adding 1.5 s to whole seconds would lose a
        // half at each step. The index has already been raised, so this is the next event's time.
        time.now.local = kSomeMoment + i * 3 / 2;
    }
    // Lines are flushed as they are written: read while the log is still open.
    EXPECT_EQ(ReadLines(folder.Path() / kEventLogName), expected);
}

TEST(EventLog, FormatsLocalTimeOnTheCivilCalendar) {
    // One second before the epoch needs division that rounds down; rounding toward zero would
    // leave a negative time of day. The third value is the Unix epoch, and the two from 2024 lie
    // on either side of the end of a leap day.
    const std::pair<LocalSeconds, const char*> cases[] = {
        {0, "1601-01-01 00:00:00"},
        {-1, "1600-12-31 23:59:59"},
        {11'644'473'600, "1970-01-01 00:00:00"},
        {13'353'724'799, "2024-02-29 23:59:59"},
        {13'353'724'800, "2024-03-01 00:00:00"},
        {kSomeMoment + 58, "2026-12-13 01:48:58"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatLocalTime(seconds), text) << seconds;
}

TEST(EventLog, RotatesAtTheCapReplacingTheOlderFile) {
    const test::TempFolder folder("event-log");
    const fs::path current = folder.Path() / kEventLogName, rotated = folder.Path() / kRotatedEventLogName;
    // An earlier run's log counts toward the cap.
    std::ofstream(current, std::ios::binary) << std::string(150, 'x') << '\n';
    // The old log takes 151 bytes, which leaves room for two new lines, so the third event already
    // starts a new file. After that about four lines fit in each.
    constexpr uint64_t kCap = 300;
    FakeTime time;
    EventLog log(folder.Path(), time.Source(), kCap);
    // Each line is about 70 bytes; the failure text numbers them.
    std::vector<std::string> firstLines;
    for (int i = 0; i < 20; ++i) {
        log.Failure(std::to_string(i));
        // Checked after each event, since the file has to be moved aside before a line that would
        // pass the cap and not after it.
        ASSERT_LE(fs::file_size(current), kCap) << i;
        const std::vector<std::string> lines = ReadLines(current);
        // A file with a single line has just been started, so this list counts the rotations.
        if (lines.size() == 1) firstLines.push_back(lines[0]);
    }
    // Rotated several times, the .1 replaced each time: two files, each under the cap.
    EXPECT_GE(firstLines.size(), 4u);
    EXPECT_FALSE(fs::exists(folder.Path() / "Vardel.log.2"));
    ASSERT_LE(fs::file_size(rotated), kCap);
    // Nothing lost between the two: the .1 ends with the event before the current file's first.
    const std::vector<std::string> older = ReadLines(rotated), newer = ReadLines(current);
    // Taking the first or last element of an empty list is undefined, so both lists are asserted
    // before they are used.
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    // Turns a line back into the number of its event, which the failure text carries.
    const auto number = [](const std::string& line) { return std::stoi(nlohmann::json::parse(line)["what"].get<std::string>()); };
    // If the rotated file ends with event 17, the current one has to begin with 18; a gap would
    // mean a line lost in the move.
    EXPECT_EQ(number(older.back()) + 1, number(newer.front()));
    EXPECT_EQ(number(newer.back()), 19);
}

TEST(EventLog, StartsOverWhenTheOldLogCannotBeMovedAside) {
    const test::TempFolder folder("event-log");
    // A folder with something in it has the rotated log's name, so the current file cannot be
    // renamed over it.
    fs::create_directories(folder.Path() / kRotatedEventLogName / "busy");
    FakeTime time;
    EventLog log(folder.Path(), time.Source(), 200);
    // Ten exit lines come to over 500 bytes, so the cap of 200 is reached more than once and the
    // log has to start over each time.
    for (int i = 0; i < 10; ++i) log.Exit();
    EXPECT_LE(fs::file_size(folder.Path() / kEventLogName), 200u);
    EXPECT_TRUE(log.IsOpen());
}

TEST(EventLog, NoLogWhereNoneCanBeWritten) {
    const test::TempFolder folder("event-log");
    std::ofstream(folder.Path() / "a-file") << "not a folder";
    // Creates a folder with the log's own name, so the parent is there but the file cannot be
    // opened.
    fs::create_directories(folder.Path() / "log-is-a-folder" / kEventLogName);
    const std::pair<fs::path, const char*> cases[] = {
        {folder.Path() / "missing", "a missing folder"},
        {folder.Path() / "a-file", "a file in the folder's place"},
        {folder.Path() / "log-is-a-folder", "a folder in the log's place"},
    };
    for (const auto& [path, what] : cases) {
        FakeTime time;
        EventLog log(path, time.Source());
        EXPECT_FALSE(log.IsOpen()) << what;
        // With no file open the calls still have to return quietly, as callers do not ask IsOpen
        // first.
        log.Start();
        log.Status("Game Not Found");
        log.Exit();
        // Asks for a regular file and not for mere existence, because in the third case a folder
        // of that name is there all along.
        EXPECT_FALSE(fs::is_regular_file(path / kEventLogName)) << what;
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "missing")) << "the folder is never created";
}

TEST(EventLog, ReplacesInvalidBytesInTexts) {
    const test::TempFolder folder("event-log");
    FakeTime time;
    EventLog log(folder.Path(), time.Source());
    // A Windows-1252 title, a lone continuation byte, a cut-short sequence, and valid UTF-8.
    log.Status("Caf\xE9 \x80 \xE2\x82 \xC3\xA9");
    // The length is given because a plain C string would end at the zero byte. That byte is valid
    // UTF-8 and has to come back unchanged.
    log.Failure(std::string("nul\0byte", 8));
    const std::vector<std::string> lines = ReadLines(folder.Path() / kEventLogName);
    ASSERT_EQ(lines.size(), 2u);
    // Each broken piece becomes one replacement character, the bytes EF BF BD. The cut-short
    // sequence has two bytes and still gives only one, and the valid letter at the end is kept.
    EXPECT_EQ(nlohmann::json::parse(lines[0])["text"], "Caf\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD \xC3\xA9");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["what"], std::string("nul\0byte", 8));
}

// The window the cycle writes to, recording what reached it.
class RecordingWindow final : public CycleWindow {
public:
    // The number and the text are joined, so one comparison checks the line, the wording and the
    // order of the calls.
    void SetPanelText(int line, const std::string& text) override { lines.push_back(std::to_string(line) + ":" + text); }
    void SetAutoPlayLook(bool) override {}
    void SetExpandedLook(bool) override {}
    bool CursorOverAutoPlayButton() const override { return false; }
    // Tests move this time by hand to let a notice run out; it is separate from the log's
    // FakeTime.
    LocalSeconds LocalNow() const override { return now; }
    std::optional<Rect> OwnWindowRect() const override { return std::nullopt; }
    Size CollapsedSize() const override { return {}; }
    bool MoveOwnWindow(Point, bool) override { return false; }
    std::vector<std::string> lines;
    LocalSeconds now = kSomeMoment;
};

// A log in a folder of its own, and the cycle's window with its status line logged there.
struct EventLogWiring : ::testing::Test {
    // The order of declaration matters: the log opens its file in the folder when it is built, and
    // the logging window refers to both the plain window and the log.
    const test::TempFolder folder{"event-log"};
    FakeTime time;
    EventLog log{folder.Path(), time.Source()};
    RecordingWindow window;
    StatusLoggingWindow logged{window, log};
};

TEST_F(EventLogWiring, ANoticeHoldsLineZeroForItsTimeOnly) {
    logged.ShowNotice("Saved in Vardel-diagnostics");
    logged.SetPanelText(kStatusLine, "Game Not Found");
    logged.SetPanelText(kGamesLine, "Games: 0");
    window.now += kNoticeSeconds - 1;
    logged.SetPanelText(kStatusLine, "Game Not Found");
    window.now += 1;
    logged.SetPanelText(kStatusLine, "Game Not Found");
    EXPECT_EQ(window.lines, (std::vector<std::string>{"0:Saved in Vardel-diagnostics", "2:Games: 0", "0:Game Not Found"}));
}

TEST_F(EventLogWiring, AFailedSaveOfWhatVardelSeesSaysWhyInLineZero) {
    sim::SimPlatform sim;
    GameScreen screen{sim.ports};
    const std::filesystem::path notAFolder = folder.Path() / "not-a-folder";
    std::ofstream(notAFolder) << "a file";
    DiagnosticsSaver saver(sim.ports, screen, log, logged, notAFolder, [] { return DiagnosticsFacts{}; });
    saver.Save();
    ASSERT_FALSE(window.lines.empty());
    // Only the beginning is compared, as the reason in brackets depends on the system.
    EXPECT_TRUE(window.lines.back().starts_with("0:Could not save what Vardel sees: the folder could not be made (")) << window.lines.back();
}

// A press that finds no game writes the folder once a start; the player's command writes
// one every time, before or after such a press. Every press is logged, saying whether it
// wrote a folder.
TEST_F(EventLogWiring, OnlyTheFirstPressFindingNoGameSavesWhatVardelSees) {
    sim::SimPlatform sim;
    GameScreen screen{sim.ports};
    const std::filesystem::path parent = folder.Path() / "program";
    std::filesystem::create_directory(parent);
    DiagnosticsSaver saver(sim.ports, screen, log, logged, parent, [] { return DiagnosticsFacts{}; });
    // The player's command comes first to show that it does not use up the one save allowed to a
    // press.
    saver.Save();
    saver.OnPressFoundNoGame();
    saver.OnPressFoundNoGame();
    saver.Save();
    saver.OnPressFoundNoGame();

    std::vector<std::string> events;
    for (const std::string& line : ReadLines(folder.Path() / kEventLogName)) {
        const nlohmann::json json = nlohmann::json::parse(line);
        // Other lines, such as status texts, are passed over, so only saves and presses are
        // compared.
        if (json["event"] == "diagnostics") events.push_back(json["ok"].get<bool>() ? "saved" : "failed");
        if (json["event"] == "noGame") events.push_back(json["saved"].get<bool>() ? "press, saved" : "press");
    }
    // The first press gives two entries because its folder is logged before the press itself. The
    // later presses give one entry each and add no folder, so two commands and one press make
    // three folders.
    EXPECT_EQ(events, (std::vector<std::string>{"saved", "saved", "press, saved", "press", "saved", "press"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(parent), std::filesystem::directory_iterator()), 3);
}

TEST_F(EventLogWiring, LogsStatusChangesAndTheCyclesEvents) {
    // The repeated status and the games line reach the window but not the log: of five calls, only
    // the three that change the status are logged.
    for (const auto& [line, text] : std::vector<std::pair<int, std::string>>{{kStatusLine, "Game Not Found"},
                                                                             {kStatusLine, "Game Not Found"},
                                                                             {kGamesLine, "Games: 0"},
                                                                             {kStatusLine, "Monitoring game..."},
                                                                             {kStatusLine, "Game Not Found"}}) {
        logged.SetPanelText(line, text);
    }
    // The hooks are called directly, in place of a running cycle, so each one is tested for the
    // line it writes.
    const MainCycle::Events events = LogEvents(log);
    events.autoPlayStarted();
    events.endScreenCounted(CountedEndScreen{false, 120, 5});
    events.autoPlayStopped(StopReason::PlayTimeLimit);
    events.windowMovedAside(Rect{900, 40, 1127, 368}, false);
    events.pressRefused(Point{300, 420}, "Vardel");
    events.cursorNotArrived(Point{310, 430}, Point{1500, 900});

    EXPECT_EQ(window.lines, (std::vector<std::string>{"0:Game Not Found", "0:Game Not Found", "2:Games: 0",
                                                      "0:Monitoring game...", "0:Game Not Found"}));
    // Each line without its time: the event and its fields.
    std::vector<std::string> loggedEvents;
    for (const std::string& line : ReadLines(folder.Path() / kEventLogName)) {
        // The ordered type keeps the fields as they were written, so their order is compared too;
        // the plain type would sort them by name. The time fields go, as they are tested
        // elsewhere.
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(line);
        json.erase("time");
        json.erase("ms");
        loggedEvents.push_back(json.dump());
    }
    EXPECT_EQ(loggedEvents, (std::vector<std::string>{
                                R"({"event":"status","text":"Game Not Found"})",
                                R"({"event":"status","text":"Monitoring game..."})",
                                R"({"event":"status","text":"Game Not Found"})",
                                R"({"event":"autoPlay","on":true})",
                                R"({"event":"endPanel","finishedGame":false,"score":120,"tokens":5,"games":)" +
                                    std::to_string(statistics.games) + R"(,"hiScore":)" + std::to_string(statistics.hiScore) +
                                    R"(,"tokensTotal":)" + std::to_string(statistics.tokens) + "}",
                                R"({"event":"autoPlay","on":false,"reason":"playTimeLimit"})",
                                R"({"event":"windowAside","left":900,"top":40,"right":1127,"bottom":368,"collapsed":false})",
                                R"({"event":"pressRefused","x":300,"y":420,"cover":"Vardel"})",
                                R"({"event":"cursorNotArrived","x":310,"y":430,"cursorX":1500,"cursorY":900})",
                            }));
}

}  // namespace
}  // namespace vardel

namespace vardel {
namespace {

// Each press the program makes is logged where the cursor is, and whether it lands in the
// game window: the top-level window there is the game's (right and bottom exclusive; a
// top-most window over the game takes the press, a child of the game does not); releases
// are not logged, and every call still reaches the device.
TEST(LoggedInput, LogsEachPressWithWhetherItLandsInTheGame) {
    const test::TempFolder folder("event-log");
    FakeTime time;
    EventLog log(folder.Path(), time.Source());
    sim::SimClock clock;
    sim::SimDesktop desktop(clock, Size{1280, 1024});
    // Not const, because the device asks for the game's window through a function at each press
    // and the test clears the handle later.
    WindowHandle game = desktop.CreateTopLevel({"Game", "Browser", Rect{100, 50, 900, 650}});
    // A press inside the page hits this child, so the device has to go up to the top-level window
    // before it compares.
    desktop.CreateChild(game, {"", "Page", Rect{110, 100, 890, 640}});
    sim::SimWindowSpec coverSpec{"Notes", "Notepad", Rect{700, 500, 1000, 700}};
    // Being top-most, the cover stays above the game even after the game is brought to the
    // foreground.
    coverSpec.topMost = true;
    desktop.CreateTopLevel(coverSpec);
    desktop.SetForegroundWindow(game);
    LoggedInputDevice input(desktop, desktop, log, [&] { return game; });
    // The first two points lie on the included left and top edges and in the last column, 899. The
    // point (750, 600) is inside the game's rectangle but under the cover. The rest are just
    // outside: column 900, row 650 and column 99.
    const std::pair<Point, bool> presses[] = {{{100, 50}, true},   {{899, 400}, true},  {{500, 300}, true},
                                              {{750, 600}, false}, {{900, 300}, false}, {{500, 650}, false},
                                              {{99, 300}, false}};
    std::vector<std::string> expected;
    for (const auto& [at, inGame] : presses) {
        ASSERT_TRUE(input.SetCursorPosition(at));
        input.SendMouseButton(MouseButton::Left, true);
        input.SendMouseButton(MouseButton::Left, false);
        expected.push_back(std::to_string(at.x) + "," + std::to_string(at.y) + (inGame ? " in" : " out"));
    }
    // With no game window known, a press at a point that counted as inside before is now logged as
    // outside. The right button is logged like the left one.
    game = WindowHandle{};
    ASSERT_TRUE(input.SetCursorPosition(Point{500, 300}));
    input.SendMouseButton(MouseButton::Right, true);
    expected.push_back("500,300 out");

    std::vector<std::string> logged;
    for (const std::string& line : ReadLines(folder.Path() / kEventLogName)) {
        const nlohmann::json click = nlohmann::json::parse(line);
        EXPECT_EQ(click["event"], "click");
        logged.push_back(std::to_string(click["x"].get<int>()) + "," + std::to_string(click["y"].get<int>()) +
                         (click["inGame"].get<bool>() ? " in" : " out"));
    }
    EXPECT_EQ(logged, expected);
    // Seven presses with their releases and one last press without a release make 7 x 2 + 1 = 15;
    // cursor moves are not counted here. All of them reached the desktop, although only the
    // presses were logged.
    EXPECT_EQ(desktop.InjectedInput().size(), 15u);
}

}  // namespace
}  // namespace vardel
