// What Vardel sees, gathered on the in-memory desktop with the practice game shown plain,
// zoomed or recoloured, and written as a folder.
#include "app/diagnostics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/event_log.h"
#include "app/process_state.h"
#include "locate/anchor_families.h"
#include "locate/game_area.h"
#include "locate/window_search.h"
#include "platform/files/image_file.h"
#include "platform/files/png_file.h"
#include "platform/sim/sim_platform.h"
#include "practice/layout.h"
#include "practice/look.h"
#include "practice/render.h"
#include "practice/showcase.h"
#include "practice/templates.h"
#include "support/temp_folder.h"
#include "vision/capture.h"

namespace vardel {
namespace {

using nlohmann::json;
// Puts a rendered practice page into a window of the simulated desktop, gathers a report on it and
// checks the report's JSON texts and pictures; the plain tests call redaction, the log tail and
// folder writing directly. Windows and facts have to be in place before the gathering, which
// follows location passes run until one finds the game. The location state is process-wide, so a
// second scene in one test starts with a reset. The origin lies off (0, 0), which keeps screen and
// page coordinates from coinciding.
constexpr Point kGameOrigin{100, 50};

struct DiagnosticsFixture : ::testing::Test {
    DiagnosticsFixture() {
        // Location matches the screen against these pictures, so they have to be in the sim before
        // the first pass runs.
        for (const practice::TemplateSpec& spec : practice::TemplateTable()) sim.templates.Add(spec.id, practice::MakeTemplate(spec.id));
    }

    // The practice game's lawn as a window of its own, shown with `look`.
    WindowHandle ShowGame(practice::Look look) {
        CxImage page = practice::Render(practice::PlayTo(practice::Screen::Lawn, 0, true)).page.ToImage();
        practice::ApplyLook(look, page);
        // The look alters the picture and not the window: the rectangle keeps the page's plain
        // size even when zoomed, so the expected capture width is the same for each look.
        const WindowHandle game = sim.desktop.CreateTopLevel(
            {"Lawn Warden", "VardelPractice",
             Rect{kGameOrigin.x, kGameOrigin.y, kGameOrigin.x + practice::kPageWidth, kGameOrigin.y + practice::kPageHeight}});
        sim.desktop.SetPicture(game, std::move(page));
        return game;
    }
    Diagnostics Gather() {
        // The work is in the condition: passes run until one locates the game or kLastSweepZone of
        // them have failed. Gathering goes ahead either way, which is what the zoomed and
        // recoloured looks rely on.
        for (int pass = 0; pass < kLastSweepZone && !screen.LocateGameArea(); ++pass) {
        }
        return GatherDiagnostics(sim.ports, screen, facts);
    }
    // Gives a copy, since the parsed document dies with the call. A family that is not listed
    // gives a null value, so callers assert on is_null before they index the result.
    static json NearMissOf(const Diagnostics& d, const char* family) {
        const json seen = json::parse(d.seenJson);
        for (const json& miss : seen["nearMisses"]) {
            if (miss["family"] == family) return miss;
        }
        return json();
    }

    // The screen is built from the sim's ports, so the sim has to be declared first; it is then
    // also destroyed last.
    sim::SimPlatform sim;
    GameScreen screen{sim.ports};
    DiagnosticsFacts facts;
};

TEST_F(DiagnosticsFixture, TheGameShownPlainIsFoundWithNoDifferingPixel) {
    ShowGame(practice::Look::Plain);
    const Diagnostics d = Gather();
    const json seen = json::parse(d.seenJson);
    EXPECT_TRUE(seen["located"].get<bool>());
    EXPECT_EQ(seen["anchorKind"], "lawn");
    EXPECT_EQ(seen["capture"], "the chosen game window");
    // The outer rectangle with its right and bottom edges, as the location pass captures it.
    EXPECT_EQ(d.capture.Width(), static_cast<uint32_t>(practice::kPageWidth + 1));
    const json lawn = NearMissOf(d, "lawn");
    ASSERT_FALSE(lawn.is_null()) << d.seenJson;
    EXPECT_EQ(lawn["differing"], 0);
    // The exact match is where the location pass put its anchor (the template's centre).
    const json& r = lawn["rect"];
    // The added 1 treats right and bottom as the last pixels covered: a span from 200 to 209 gives
    // 410 / 2 = 205, its left edge plus half its ten pixels.
    EXPECT_EQ((r["left"].get<int>() + r["right"].get<int>() + 1) / 2, screen.anchorX);
    EXPECT_EQ((r["top"].get<int>() + r["bottom"].get<int>() + 1) / 2, screen.anchorY);
    EXPECT_EQ(seen["searchZones"].size(), 7u);  // the sweep and the box around the match
}

// Zoomed or recoloured, the game is not located, and the lawn family's near miss tells
// how far off it is: where, and how many of its pixels differ.
TEST_F(DiagnosticsFixture, AZoomedOrRecolouredGameShowsItsNearMiss) {
    ShowGame(practice::Look::Plain);
    // The plain match is measured first because the zoomed one is judged against its place further
    // down.
    const json plain = NearMissOf(Gather(), "lawn");
    for (const practice::Look look : {practice::Look::Zoomed, practice::Look::Recoloured}) {
        // Clears what the previous look's passes left in the process-wide state, so that each look
        // is searched for from the beginning.
        ResetProcessState();
        // The game is the only top-level window here, so the front one is the previous look's.
        // Left open, it would compete with the new one in the search.
        sim.desktop.Close(sim.desktop.TopLevelWindows().front());
        ShowGame(look);
        const Diagnostics d = Gather();
        const json seen = json::parse(d.seenJson);
        EXPECT_FALSE(seen["located"].get<bool>());
        const json lawn = NearMissOf(d, "lawn");
        ASSERT_FALSE(lawn.is_null()) << d.seenJson;
        EXPECT_GT(lawn["differing"].get<int>(), 0);
        EXPECT_LE(lawn["differing"].get<int>(), lawn["pixels"].get<int>());
        // The families that are nowhere near a match are listed too, so the count does not depend
        // on the look.
        EXPECT_EQ(json::parse(d.seenJson)["nearMisses"].size(), 9u);
        // The factor fits only because the near miss is measured from the capture's corner. With
        // the window's origin (100, 50) in it, the products would be 25 too large across and 12.5
        // too large down, both beyond the 6 pixels allowed.
        if (look == practice::Look::Zoomed) {
            // Close to where the zoom moved the plain match: 5/4 of its place.
            EXPECT_NEAR(lawn["rect"]["left"].get<double>(), plain["rect"]["left"].get<double>() * 1.25, 6.0) << lawn;
            EXPECT_NEAR(lawn["rect"]["top"].get<double>(), plain["rect"]["top"].get<double>() * 1.25, 6.0) << lawn;
        }
        EXPECT_EQ(d.overlay.Width(), d.capture.Width());
        EXPECT_NE(ToColourRef(d.overlay.PixelColour(0, 0)), ToColourRef(d.capture.PixelColour(0, 0)))
            << "the zones are drawn on the overlay";
    }
}

TEST_F(DiagnosticsFixture, EveryWindowCarriesTheSearchStepThatRejectedIt) {
    const WindowHandle game = ShowGame(practice::Look::Plain);
    sim.desktop.CreateTopLevel({"Lower", "Chrome_WidgetWin_1", Rect{0, 0, 900, 700}});
    // Both windows pass the filters, so their order decides: raised above Lower, the game is the
    // one the search takes, and Lower stays a candidate.
    sim.desktop.BringToTop(game);
    // At 227 pixels wide this window would fail the size check as well. The verdict expected below
    // therefore also shows that the test for Vardel's own window comes before the one for size.
    // Hidden and the untitled window are large enough, so each has a single reason to be rejected.
    locationState.mainDialogWindow = sim.desktop.CreateTopLevel({"Vardel", "#32770", Rect{1200, 0, 1427, 400}});
    sim.desktop.CreateTopLevel({"Tiny", "Notes", Rect{1500, 0, 1700, 200}});
    sim.desktop.CreateTopLevel({"Hidden", "Notes", Rect{0, 0, 800, 600}, false});
    sim.desktop.CreateTopLevel({"", "Notes", Rect{0, 0, 800, 600}});
    const json windows = json::parse(Gather().windowsJson);
    std::map<std::string, std::string> verdicts;
    std::map<std::string, json> byTitle;
    for (const json& w : windows) {
        verdicts[w["title"].get<std::string>() + "/" + w["class"].get<std::string>()] = w["search"];
        byTitle[w["title"]] = w;
    }
    // Comparing whole maps also catches a window that is missing from the report or listed without
    // need.
    EXPECT_EQ(verdicts, (std::map<std::string, std::string>{
                            {"Lawn Warden/VardelPractice", "chosen"},
                            {"Lower/Chrome_WidgetWin_1", "a candidate; the search took the chosen window"},
                            {"Vardel/#32770", "Vardel's own window"},
                            {"Tiny/Notes", "not larger than 450 x 400"},
                            {"Hidden/Notes", "not visible"},
                            {"/Notes", "no title"},
                        }));
    // The listed rectangle is the one the window was created with, without the extra column and
    // row that the capture takes in.
    EXPECT_EQ(byTitle["Tiny"]["rect"], (json{{"left", 1500}, {"top", 0}, {"right", 1700}, {"bottom", 200}}));
    EXPECT_EQ(byTitle["Tiny"]["visible"], true);
    EXPECT_EQ(byTitle["Hidden"]["visible"], false);
    EXPECT_EQ(byTitle["Tiny"]["minimised"], false);
}

// A game started after the last monitor tick is the window described, not the empty
// screen that tick saw.
TEST_F(DiagnosticsFixture, AGameStartedSinceTheLastTickIsChosen) {
    // This pass runs on an empty desktop and leaves the screen with no game window, the stale
    // state the gathering has to get past.
    EXPECT_FALSE(screen.LocateGameArea());
    ShowGame(practice::Look::Zoomed);
    // Called directly, since the passes in Gather would find the new window first and the case
    // would be lost.
    const Diagnostics d = GatherDiagnostics(sim.ports, screen, facts);
    EXPECT_EQ(json::parse(d.seenJson)["capture"], "the chosen game window");
    EXPECT_EQ(json::parse(d.windowsJson).at(0)["search"], "chosen");
    EXPECT_EQ(d.capture.Width(), static_cast<uint32_t>(practice::kPageWidth + 1));
}

TEST_F(DiagnosticsFixture, WithoutAGameWindowTheWholeScreenIsCaptured) {
    sim.desktop.CreateTopLevel({"Tiny", "Notes", Rect{10, 10, 200, 200}});
    const Diagnostics d = Gather();
    EXPECT_EQ(json::parse(d.seenJson)["capture"], "the whole virtual screen");
    // The sim's default screen is 1920 x 1080, and here the capture has exactly that size, with no
    // extra column or row. Tiny is too small to be chosen but is still listed.
    EXPECT_EQ(d.capture.Width(), 1920u);
    EXPECT_EQ(d.capture.Height(), 1080u);
    EXPECT_EQ(json::parse(d.windowsJson).size(), 1u);
}

TEST(Diagnostics, PrivateTextsAreReplacedAsWordsInAnyScriptAndCase) {
    // The order of the list must not matter: "kim" stands before the home folder that contains it,
    // yet the path has to become <home> and not keep a replaced name inside.
    const PrivateTexts secrets = {{"kim", "<user>"}, {"C:\\Users\\Kim\\", "<home>"}, {"KIMS-PC", "<machine>"},
                                  {"al", "<user>"}, {"vm", "<machine>"}, {"Élodie", "<user>"}, {"/home/user/", "<home>"},
                                  {"user", "<user>"}};
    // Slashes of either kind match, and the text keeps its own. A name counts only as a whole
    // word: an underscore or an accented letter beside it makes it part of a longer word, while a
    // Han character, a curly apostrophe or a no-break space ends it.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\users\\kim\\a.wav", "<home>\\a.wav"},
        {"C:/Users/Kim/a.wav", "<home>/a.wav"},
        {"Kim on kims-pc", "<user> on <machine>"},
        {"Al - notes on vm", "<user> - notes on <machine>"},
        {"vmware_al virtualScreen", "vmware_al virtualScreen"},
        {"al’s notes", "<user>’s notes"},
        {"al的文档", "<user>的文档"},
        {"\u00a0al\u00a0", "\u00a0<user>\u00a0"},
        {"ÉLODIE's file", "<user>'s file"},
        {"éal alé", "éal alé"},
        {"/home/user/.config", "<home>/.config"},
        {"user", "<user>"},
        {"nothing here", "nothing here"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(RedactPrivateTexts(text, secrets), expected) << text;
}

// Only string values change: a name that is also an escape letter, a JSON word or a key
// leaves the files valid and whole, and a placeholder is never replaced again.
TEST_F(DiagnosticsFixture, TheFilesStayValidJsonWhateverTheName) {
    ShowGame(practice::Look::Plain);
    // Written as JSON, the line break in this title becomes a backslash and the letter n, which a
    // replacement on the finished text would destroy. The class "top" is also the name of a key in
    // the rectangle.
    sim.desktop.CreateTopLevel({"n\nmy notes, true, null, user", "top", Rect{10, 10, 200, 200}});
    const test::TempFolder logFolder("diagnostics-log");
    std::ofstream(logFolder.Path() / kEventLogName) << R"({"time":"2026-01-01 00:00:00","ms":0,"event":"status","text":"n\ntrue"})"
                                                    << "\nnot json: n true\n";
    facts.logFolder = logFolder.Path();
    // The name "user" also occurs inside the placeholder, so replacing name after name would turn
    // <user> into <<user>>.
    for (const char* name : {"n", "true", "null", "rect", "top", "user"}) facts.privateTexts.emplace_back(name, kUserPlaceholder);
    const Diagnostics d = Gather();

    // Parsing without exceptions gives a discarded value for broken text, so the assertion can
    // print the text itself.
    const json windows = json::parse(d.windowsJson, nullptr, false);
    ASSERT_FALSE(windows.is_discarded()) << d.windowsJson;
    ASSERT_EQ(windows.size(), 2u);
    const json& notes = windows[0]["search"] == "chosen" ? windows[1] : windows[0];
    EXPECT_EQ(notes["title"], "<user>\nmy notes, <user>, <user>, <user>");
    EXPECT_EQ(notes["class"], "<user>");
    EXPECT_TRUE(notes["rect"].contains("top"));
    EXPECT_EQ(notes["visible"], true);
    EXPECT_EQ(notes["search"], "not larger than 450 x 400");
    EXPECT_FALSE(json::parse(d.systemJson, nullptr, false).is_discarded()) << d.systemJson;
    // The second line is not JSON and is redacted as plain text; "not" survives because its n is
    // no word of its own.
    EXPECT_EQ(d.logTail, R"({"time":"2026-01-01 00:00:00","ms":0,"event":"status","text":"<user>\n<user>"})"
                         "\nnot json: <user> <user>\n");
}

TEST(Diagnostics, TheLogTailTakesTheLastLinesAcrossTheRotatedLog) {
    const test::TempFolder folder("diagnostics-log");
    std::ofstream(folder.Path() / kRotatedEventLogName) << "a\nb\nc\n";
    std::ofstream(folder.Path() / kEventLogName) << "d\ne\n";
    // The current file has only two lines, so the third comes from the end of the rotated one, and
    // the older line stands first.
    EXPECT_EQ(LastLogLines(folder.Path(), 3), "c\nd\ne\n");
    EXPECT_EQ(LastLogLines(folder.Path(), 500), "a\nb\nc\nd\ne\n");
    EXPECT_EQ(LastLogLines(folder.Path() / "absent", 500), "");
}

TEST(Diagnostics, TheFolderIsNamedByTheTimeAndNeverReused) {
    const test::TempFolder parent("diagnostics-folder");
    Diagnostics d;
    d.capture.Create(4, 3, 24);
    d.overlay.Create(4, 3, 24);
    d.windowsJson = "[]\n";
    const LocalSeconds moment = 13'441'599'900;  // 2026-12-13 01:45:00
    const DiagnosticsWritten first = WriteDiagnostics(parent.Path(), moment, d);
    EXPECT_TRUE(first.ok) << first.what;
    EXPECT_EQ(first.folderName, "Vardel-diagnostics-2026-12-13-014500");
    // The texts for seen.json, system.json and log.txt were left empty, and their files are still
    // expected.
    for (const char* name : {"capture.png", "overlay.png", "windows.json", "seen.json", "system.json", "log.txt"}) {
        EXPECT_TRUE(std::filesystem::exists(parent.Path() / first.folderName / name)) << name;
    }
    std::string error;
    const auto capture = files::ReadImageFile((parent.Path() / first.folderName / "capture.png").string(), error);
    ASSERT_TRUE(capture) << error;
    EXPECT_EQ(capture->Width(), 4u);
    // The same second gives the same name, so a number is added, counting from 2.
    EXPECT_EQ(WriteDiagnostics(parent.Path(), moment, d).folderName, "Vardel-diagnostics-2026-12-13-014500-2");

    // A file in the way of the next name is passed over as a folder is.
    std::ofstream(parent.Path() / "Vardel-diagnostics-2026-12-13-014500-3") << "mine";
    EXPECT_EQ(WriteDiagnostics(parent.Path(), moment, d).folderName, "Vardel-diagnostics-2026-12-13-014500-4");

    // With its pixels released the capture cannot be encoded. The result names that file alone,
    // although the overlay and the texts are still there to write.
    d.capture.Release();
    const DiagnosticsWritten without = WriteDiagnostics(parent.Path(), moment, d);
    EXPECT_FALSE(without.ok);
    EXPECT_EQ(without.what, "not written: capture.png");
}

TEST(Diagnostics, APictureThatCannotBeWrittenWholeIsNotReportedWritten) {
    CxImage image;
    ASSERT_TRUE(image.Create(64, 64, 24));
    // Opening this device succeeds and only the writing fails, so the result has to reflect the
    // data reaching the file, not just the opening.
    EXPECT_FALSE(files::WritePngFile("/dev/full", image));  // every write: no space left
}

}  // namespace
}  // namespace vardel
