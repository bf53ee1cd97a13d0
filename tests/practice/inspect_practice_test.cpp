// vardel-inspect's report on pictures of the practice game, with the reference bitmaps
// read from res/bitmaps as the native tool reads them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/process_state.h"
#include "inspect_screen.h"
#include "locate/game_area.h"
#include "locate/window_search.h"
#include "platform/files/file_template_source.h"
#include "practice/render.h"
#include "practice/showcase.h"

namespace vardel {
namespace {

// Renders the game, runs the inspector on the picture and returns its JSON report parsed. The
// process state is reset first, so each picture is inspected from the same start, whichever test
// ran before.
nlohmann::json Inspect(const practice::Game& game) {
    ResetProcessState();
    files::FileTemplateSource templates(std::string(VARDEL_SOURCE_DIR) + "/res/bitmaps");
    const auto report = inspect::InspectPicture(practice::Render(game).page.ToImage(), templates, 1);
    // The located flag comes back both as a field and inside the JSON text, and the two must
    // agree.
    EXPECT_EQ(report.located, nlohmann::json::parse(report.json)["located"].get<bool>());
    return nlohmann::json::parse(report.json);
}

TEST(InspectPractice, EndScreenReportsItsNumbers) {
    const practice::Game game = practice::PlayTo(practice::Screen::GameEnd, 0, true);
    const nlohmann::json report = Inspect(game);
    EXPECT_TRUE(report["located"].get<bool>());
    EXPECT_EQ(report["anchorKind"], 2);
    // Of the 18 positions, index 8 alone is marked, the one ExpectedPositions gives for the end
    // screens.
    EXPECT_EQ(report["screen"], "........X.........");
    EXPECT_EQ(report["tokens"], game.ShownTokens());
    EXPECT_EQ(report["score"], game.ShownScore());
    EXPECT_TRUE(report["records"].empty());
}

TEST(InspectPractice, LawnReportsOnlyPresentPoints) {
    practice::Game game = practice::PlayTo(practice::Screen::Lawn, 0, true);
    // The lawn is cleared so that the sun added next is the single thing to report.
    game.ClearSuns();
    game.AddSun(practice::Sun{practice::CellCentre(Point{170, 96}, 4, 1), 1});
    const nlohmann::json report = Inspect(game);
    EXPECT_EQ(report["anchorKind"], 1);
    ASSERT_EQ(report["records"].size(), 1u);
    const nlohmann::json& record = report["records"][0];
    // One key in the record means that points not found are left out, not written as empty values.
    EXPECT_EQ(record.size(), 1u) << record.dump();
    EXPECT_TRUE(record.contains("sunPoint")) << record.dump();
    EXPECT_FALSE(report.contains("tokens"));
}

}  // namespace
}  // namespace vardel
