// Recognition speed, the fast way against the literal way (template reloaded, region
// copied and scanned with the scalar scan for every search), side by side:
// - one unlocated location pass over a 1280 x 1024 window: every anchor family searched
//   in the pass's zone, nothing found.
#include <benchmark/benchmark.h>

#include "locate/game_area.h"
#include "locate/game_screen.h"
#include "locate/window_search.h"
#include "platform/sim/sim_platform.h"
#include "vision/capture.h"
#include "vision/matching.h"
#include "bench_pictures.h"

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

}  // namespace
}  // namespace vardel
