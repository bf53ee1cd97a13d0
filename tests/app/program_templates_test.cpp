// The bitmaps/ folder beside the program: a game whose art changed (recoloured here) is
// found once the player puts the new bitmaps there.
#include "app/program_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/process_state.h"
#include "locate/anchor_families.h"
#include "locate/game_area.h"
#include "locate/window_search.h"
#include "platform/sim/sim_platform.h"
#include "practice/layout.h"
#include "practice/look.h"
#include "practice/render.h"
#include "practice/showcase.h"
#include "practice/templates.h"
#include "support/temp_folder.h"
#include "support/test_images.h"
#include "vision/capture.h"

namespace vardel {
namespace {

// Whether the location passes find the recoloured lawn with `templates`.
bool LocatesRecolouredLawn(TemplateSource& templates) {
    // One test calls this helper twice, and the location passes use process-wide state, so it is
    // reset first to keep the second search independent of the first.
    ResetProcessState();
    sim::SimPlatform sim;
    CxImage page = practice::Render(practice::PlayTo(practice::Screen::Lawn, 0, true)).page.ToImage();
    // Recolours the rendered page in place. The test applies the same look to its replacement
    // bitmaps, which is what lets them match this page.
    practice::ApplyLook(practice::Look::Recoloured, page);
    const WindowHandle game = sim.desktop.CreateTopLevel(
        {"Lawn Warden", "VardelPractice", Rect{40, 30, 40 + practice::kPageWidth, 30 + practice::kPageHeight}});
    sim.desktop.SetPicture(game, std::move(page));
    // The caller's templates are the only input that differs between two calls, so a different
    // answer comes from them.
    Platform ports{sim.desktop, sim.desktop, sim.desktop, sim.clock, sim.clock, sim.settings, templates, sim.random};
    GameScreen screen(ports);
    bool located = false;
    // One pass may fail where a later one succeeds, so up to kLastSweepZone passes are allowed and
    // the first success ends the loop.
    for (int pass = 0; pass < kLastSweepZone && !located; ++pass) located = screen.LocateGameArea();
    return located;
}

TEST(ProgramTemplates, ReplacedBitmapsFindAGameWhoseArtChanged) {
    sim::SimTemplates builtIn;
    for (const practice::TemplateSpec& spec : practice::TemplateTable()) builtIn.Add(spec.id, practice::MakeTemplate(spec.id));
    const test::TempFolder program("program-templates");

    // The control case, built while the folder does not exist yet: nothing is replaced, and the
    // original art does not match the recoloured lawn.
    ProgramTemplates without(builtIn, program.Path().string());
    EXPECT_TRUE(without.ReplacedIds().empty());
    EXPECT_FALSE(LocatesRecolouredLawn(without.Source()));

    std::filesystem::create_directory(program.Path() / kReplacementFolderName);
    // Only the first family's templates are replaced; other ids keep their built-in art. This is a
    // copy because it is sorted further down.
    std::vector<int> lawnIds = OtherAnchorFamilies().front().templates;
    for (int id : lawnIds) {
        CxImage recoloured = practice::MakeTemplate(id);
        practice::ApplyLook(practice::Look::Recoloured, recoloured);
        // The file name carries the template id: id 7 would be written as 7.bmp.
        test::WriteBmpFile(program.Path() / kReplacementFolderName / (std::to_string(id) + ".bmp"), recoloured);
    }
    ProgramTemplates with(builtIn, program.Path().string());
    // ReplacedIds() is expected in ascending order, while the family lists its ids in an order of
    // its own.
    std::sort(lawnIds.begin(), lawnIds.end());
    EXPECT_EQ(with.ReplacedIds(), lawnIds);
    EXPECT_TRUE(with.Refused().empty());
    EXPECT_TRUE(LocatesRecolouredLawn(with.Source()));
    EXPECT_EQ(with.InUse().setName, "") << "no record: the start line says \"bitmaps folder\"";
    EXPECT_FALSE(with.InUse().lettersLearned);
}

// What the start line names: the set's name from the kit's record and its learnt letters,
// which the number reader then reads with.
TEST(ProgramTemplates, ASetsRecordNamesItAndItsLettersReachTheReader) {
    // No templates are added here, since the test checks the set's name and letters and searches
    // for no picture.
    sim::SimTemplates builtIn;
    const test::TempFolder program("program-set");
    const std::filesystem::path folder = program.Path() / kReplacementFolderName;
    std::filesystem::create_directory(folder);
    // Each temporary stream closes at the end of its statement, so both files are complete before
    // ProgramTemplates is built.
    std::ofstream(folder / files::kCaptureRecordName) << R"({"set": "hand 7", "pieces": {}})";
    std::ofstream(folder / files::kLetterFileName) << "2001, 75, 0\n1,1,1,0, 1,1,1,0, -43\n2000\n";

    ProgramTemplates set(builtIn, program.Path().string());
    EXPECT_EQ(set.InUse().setName, "hand 7");
    EXPECT_TRUE(set.InUse().lettersLearned);
    EXPECT_EQ(set.Source().Letters().size(), 13u);
}

}  // namespace
}  // namespace vardel
