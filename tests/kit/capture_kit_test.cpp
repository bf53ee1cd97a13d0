// The capture kit on the practice game drawn in another hand: the set it cuts from the
// showcase's screenshots, the checks that refuse a bad set, and Vardel playing a whole
// game with only that set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/kit/capture_kit.h"
#include "app/kit/piece_search.h"
#include "app/kit/seen_picture.h"
#include "app/kit/set_files.h"
#include "platform/files/file_template_source.h"
#include "platform/files/template_replacements.h"
#include "practice/render.h"
#include "support/temp_folder.h"
#include "support/test_images.h"
#include "tools/showcase_plan.h"
#include "tools/sim/sim_session.h"

namespace vardel::kit {
namespace {

// The screenshots and the played session both take this seed, so a set cut from the first fits the
// pictures of the second. It has to differ from the default seed of ArtHand, whose numbers the
// built-in letters already read, or no letters would be learnt.
constexpr uint32_t kOtherHand = 7;

// The showcase in a hand, as screenshots with the plan a player would write for them.
struct Screenshots {
    // Renders each shot once under its name plus ".bmp", the form in which the plan's lines name
    // their files. A line naming a file that no shot drew makes at() throw, so the test fails here
    // and not later on an empty picture.
    explicit Screenshots(uint32_t artSeed) {
        const auto shots = practice::Showcase(practice::ArtHand{artSeed});
        std::map<std::string, CxImage> pictures;
        for (const auto& shot : shots) pictures[shot.name + ".bmp"] = practice::Render(shot.game).page.ToImage();
        for (const PlannedCapture& line : art::ShowcasePlan(shots))
            captures.push_back({line, FindKitScreen(line.screen), pictures.at(line.file), {}});
    }
    // Gives the first capture of that screen, which must be one the plan contains. The reference
    // points into captures and holds only while that vector does not grow.
    Capture& Of(std::string_view screen) {
        return *std::find_if(captures.begin(), captures.end(), [&](const Capture& c) { return c.screen->name == screen; });
    }
    std::vector<Capture> captures;
};

// One line for each problem, for failure messages; no problems give an empty text.
std::string Describe(const std::vector<KitProblem>& problems) {
    std::string text;
    for (const KitProblem& p : problems) text += p.piece + ": " + p.reason + " [" + p.captureAgain + "]\n";
    return text;
}

class CaptureKitTest : public ::testing::Test {
protected:
    files::FileTemplateSource builtIn{VARDEL_SOURCE_DIR "/res/bitmaps"};
};

// Runs on the built-in pictures alone, with no anchors placed and no set cut, to show what the kit
// has to add.
TEST_F(CaptureKitTest, BuiltInPicturesLocateOnlyTheFlatScreensOfAnotherHand) {
    Screenshots shots(kOtherHand);
    std::map<std::string, bool> located;
    for (const Capture& capture : shots.captures) {
        const SeenPicture seen = SeePicture(capture.picture, builtIn, 1);
        // Being located is not enough: a picture found by an anchor of another kind counts as not
        // located.
        located[std::string(capture.screen->name)] = seen.located && seen.anchorKind == capture.screen->anchorKind;
    }
    // Their anchors are flat, colour-keyed pictures: the strips, the bar, the notice's
    // strip, the note's corner, the title's badge.
    for (const char* flat : {"game-end-a", "game-end-b", "level-end", "bar-button-a", "bar-button-b", "notice", "note-a", "note-b"})
        EXPECT_TRUE(located[flat]) << flat;
    for (const char* textured : {"lawn-day", "lawn-night", "choose-seeds-adventure", "menu-a", "wood-sign-a", "scatter-a"})
        EXPECT_FALSE(located[textured]) << textured;
}

TEST_F(CaptureKitTest, CutsASetThatVardelSeesEveryScreenOfAnotherHandWith) {
    Screenshots shots(kOtherHand);
    // Anchors come first, because the cutting works on the same captures.
    EXPECT_TRUE(PlaceAnchors(shots.captures, builtIn).empty());
    const CapturedSet set = CutSet(shots.captures, builtIn);
    EXPECT_TRUE(set.problems.empty()) << Describe(set.problems);
    EXPECT_EQ(set.pieces.size(), KitPieceIds().size());
    EXPECT_FALSE(set.letters.empty()) << "the other hand's numbers need learnt letters";
    // The cut pieces and letters are laid over the built-in source, and the check then looks at
    // the very screenshots they came from.
    files::ReplacedTemplateSource withSet(builtIn, set.pieces, set.letters);
    const std::vector<KitProblem> problems = CheckSet(shots.captures, withSet, set.pieces);
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// The game's own hand: the built-in letters read every typed number, so none are learnt.
TEST_F(CaptureKitTest, NoLettersAreLearntWhereTheBuiltInOnesReadTheNumbers) {
    Screenshots shots(practice::ArtHand{}.seed);
    PlaceAnchors(shots.captures, builtIn);
    const CapturedSet set = CutSet(shots.captures, builtIn);
    EXPECT_TRUE(set.problems.empty()) << Describe(set.problems);
    EXPECT_TRUE(set.letters.empty());
}

// Each case spoils one thing in a set that is otherwise good, then looks for a problem that names
// both the piece and the reason.
TEST_F(CaptureKitTest, TheCheckRefusesABadSet) {
    Screenshots shots(kOtherHand);
    PlaceAnchors(shots.captures, builtIn);
    const CapturedSet good = CutSet(shots.captures, builtIn);
    const Capture& bare = shots.Of("lawn-day");
    // Read only after PlaceAnchors has run. The second case cuts from here: an anchor at (200,
    // 300) would give the 10 by 10 square from (230, 372) to (240, 382) of the bare lawn.
    const Point a = bare.anchor;
    struct Case {
        const char* name;
        std::function<void(CapturedSet&)> spoil;
        std::string piece;
        std::string reason;
    };
    const Case cases[] = {
        {"a flat piece", [](CapturedSet& s) { s.pieces[283] = test::MakeImage(41, 21, [](int32_t, int32_t) { return MakeColour(90, 90, 96); }); },
         "283.bmp", "flat"},
        {"a piece that fires on another screen",
         [&](CapturedSet& s) { s.pieces[216] = CutPiece(bare.picture, Rect{a.x + 30, a.y + 72, a.x + 40, a.y + 82}); },
         "216.bmp", "which does not show it"},
        {"a seed piece two kinds share", [&](CapturedSet& s) { s.pieces[179] = s.pieces[178]; }, "179.bmp", "in no packet of its seed"},
        {"letters that misread a typed number", [](CapturedSet& s) { s.letters.clear(); }, "letters.txt", "is read as"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one case's damage cannot cause the problem another
        // case looks for.
        CapturedSet spoilt = good;
        c.spoil(spoilt);
        files::ReplacedTemplateSource withSet(builtIn, spoilt.pieces, spoilt.letters);
        const std::vector<KitProblem> problems = CheckSet(shots.captures, withSet, spoilt.pieces);
        // Piece and reason must stand in the same problem. Further problems are allowed, since one
        // bad piece can upset several checks.
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const KitProblem& p) { return p.piece.find(c.piece) != std::string::npos && p.reason.find(c.reason) != std::string::npos; }))
            << c.name << ":\n" << Describe(problems);
    }
}

TEST_F(CaptureKitTest, VardelPlaysAWholeGameOfAnotherHandWithOnlyTheKitsSet) {
    Screenshots shots(kOtherHand);
    PlaceAnchors(shots.captures, builtIn);
    const CapturedSet set = CutSet(shots.captures, builtIn);
    test::TempFolder folder("capture-kit");
    const std::string setFolder = (folder.Path() / "bitmaps").string();
    // WriteSet's result is false when the set was written; the session below reads it back from
    // this folder.
    ASSERT_FALSE(WriteSet(setFolder, set, {}, "other hand", false));

    simrun::SimSession session(simrun::SimSession::Options{.seed = 3,
                                                           .templateFolder = VARDEL_SOURCE_DIR "/res/bitmaps",
                                                           .artSeed = kOtherHand,
                                                           .setFolder = setFolder});
    session.Start();
    session.PressAutoPlay();
    // Runs a minute at a time and stops at the first finished game, after at most 60 steps of
    // 60,000 ms, one hour of the session's time.
    for (int minute = 0; minute < 60 && session.Truth().games == 0; ++minute) session.RunFor(60'000);
    ASSERT_EQ(session.Truth().games, 1) << "no whole game within an hour";
    // The game's own count can rise before Vardel has taken in the result, so it gets ten more
    // seconds before the two records are compared.
    session.RunFor(10'000);
    EXPECT_EQ(statistics.games, session.Truth().games);
    EXPECT_EQ(statistics.hiScore, session.Truth().hiScore);
    EXPECT_EQ(statistics.tokens, session.Truth().tokens);
}

}  // namespace
}  // namespace vardel::kit
