// Recognition speed, the fast way against the literal way (template reloaded, region
// copied and scanned with the scalar scan for every search), side by side:
// - one unlocated location pass over a 1280 x 1024 window: every anchor family searched
//   in the pass's zone, nothing found;
// - one tick on the practice lawn at its worst: located, confirmed in zone 7, then the
//   classification with seed kind 3 chosen and every zone of cells full (no bare grass),
//   so every patch of family C is searched in all four zones.
#include <benchmark/benchmark.h>

#include "locate/game_area.h"
#include "locate/game_screen.h"
#include "locate/window_search.h"
#include "platform/sim/sim_platform.h"
#include "vision/capture.h"
#include "vision/matching.h"
#include "bench_pictures.h"
#include "practice/game.h"
#include "practice/layout.h"
#include "practice/render.h"
#include "practice/showcase.h"
#include "practice/templates.h"
#include "vision/classifier.h"

namespace vardel {
namespace {

// Every template a location pass may search, as patterned pictures of their sizes.
void AddLocationTemplates(sim::SimTemplates& templates) {
    const std::pair<int, Size> sized[] = {
        {988, {23, 23}}, {998, {7, 23}}, {997, {6, 25}}, {996, {7, 25}}, {226, {12, 4}}, {173, {12, 27}}, {174, {12, 27}},
    };
    for (const auto& [id, size] : sized) templates.Add(id, bench::PatternedPicture(size.width, size.height, id));
    for (int id : {305, 157, 223, 224, 220, 275, 277, 213, 208, 273, 171}) {
        templates.Add(id, bench::PatternedPicture(11, 11, id));
    }
}

void BM_UnlocatedPass(benchmark::State& state) {
    searchMode = state.range(0) ? SearchMode::Literal : SearchMode::Fast;
    sim::SimPlatform sim(Size{1280, 1024});
    AddLocationTemplates(sim.templates);
    const WindowHandle browser = sim.desktop.CreateTopLevel({"Game", "Chrome_WidgetWin_1", Rect{0, 0, 1280, 1024}});
    sim.desktop.SetPicture(browser, bench::GameLikePicture(1280, 1024, 11));
    GameScreen screen(sim.ports);
    lockedGameWindow = lastGameWindow = WindowHandle{};
    for (auto _ : state) {
        areaLocated = false;
        benchmark::DoNotOptimize(screen.LocateGameArea());
    }
    searchMode = SearchMode::Fast;
    state.SetLabel(state.range(0) ? "literal" : "fast");
}
BENCHMARK(BM_UnlocatedPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Always the first of the candidates.
class FirstChoice final : public RandomSource {
public:
    void Seed(uint32_t) override {}
    int Next() override { return 0; }
};

// The lawn with packets of seed kinds 3 and 4 in the bar and a plant in every cell.
practice::Game FullLawn() {
    uint32_t t = 100000;
    const auto centre = [](const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    practice::Game game = practice::PlayTo(practice::Screen::ChooseSeeds, 0, true);
    for (int32_t look : {3, 4, 5}) game.Click(centre(practice::PanelPacketBox(look)), t += 250);
    game.Click(practice::MainButtonPoint(game), t += 250);
    game.ClearSuns();
    game.ShowGift(Point{-100, -100});
    for (int32_t column = 0; column < 9; ++column) {
        for (int32_t row = 0; row < 5; ++row) game.SetPlant(column, row, column % 12);
    }
    return game;
}

void BM_LawnTick(benchmark::State& state) {
    searchMode = state.range(0) ? SearchMode::Literal : SearchMode::Fast;
    sim::SimClock clock;
    sim::SimDesktop desktop(clock, Size{1280, 1024});
    sim::SimTemplates templates;
    sim::SimSettings settings;
    FirstChoice random;
    const Platform ports{desktop, desktop, desktop, clock, clock, settings, templates, random};
    for (const practice::TemplateSpec& spec : practice::TemplateTable()) templates.Add(spec.id, practice::MakeTemplate(spec.id));
    const WindowHandle window = desktop.CreateTopLevel(
        {"Lawn Warden", "VardelPractice", Rect{0, 0, practice::kPageWidth, practice::kPageHeight}});
    desktop.SetPicture(window, practice::Render(FullLawn()).page.ToImage());

    lockedGameWindow = lastGameWindow = WindowHandle{};
    areaLocated = false;
    GameScreen screen(ports);
    for (int pass = 0; pass < 7 && !areaLocated; ++pass) screen.LocateGameArea();
    std::string flags;
    for (auto _ : state) {
        flags = screen.ClassifyScreen();
        benchmark::DoNotOptimize(flags);
    }
    searchMode = SearchMode::Fast;
    state.SetLabel(std::string(state.range(0) ? "literal " : "fast ") + flags + (objectRecords.empty() ? " no record" : " record"));
}
BENCHMARK(BM_LawnTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vardel
