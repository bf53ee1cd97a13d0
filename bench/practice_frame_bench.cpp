// One frame of practice.exe in mid-battle: the game moved on by 33 ms, the page drawn,
// the changed area found and the picture made for the window. Goal: at most 4 ms on one
// core, so that 30 frames a second cost little CPU.
#include <benchmark/benchmark.h>

#include "practice/game.h"
#include "practice/layout.h"
#include "practice/render.h"
#include "practice/showcase.h"

namespace vardel {
namespace {

void BM_PracticeFrameInBattle(benchmark::State& state) {
    practice::Game game(3);
    uint32_t t = 0;
    game.Click(practice::kCaptionBox.At(practice::kTitleAnchor).Centre(), t += 500);
    game.Click(practice::kAdventureBox.At(practice::kMenuAnchor).Centre(), t += 500);
    for (int32_t look : {9, 3, 11}) game.Click(practice::PanelPacketBox(look).Centre(), t += 500);
    game.Click(practice::kStartButtonBox.At(practice::kLawnAnchor).Centre(), t += 500);
    for (int32_t row = 0; row < practice::kRows; ++row) {
        game.SetPlant(0, row, 11);
        game.SetPlant(2, row, 3);
        game.SetPlant(3, row, 9);
        game.AddEnemy(row, 420 + row * 50, practice::EnemyKind::Walker);
    }
    // As practice.exe does it: into the memory of the frame before last.
    practice::Scene shown = practice::Render(game), next;
    CxImage image;
    for (auto _ : state) {
        game.AdvanceTo(t += 33);
        practice::Render(game, next);
        benchmark::DoNotOptimize(practice::ChangedArea(shown.page, next.page));
        std::swap(shown, next);
        shown.page.ToImage(image);
        if (game.DialogShown()) game.Click(practice::kDialogButtonBox.At(practice::kLawnAnchor).Centre(), t);
    }
}
BENCHMARK(BM_PracticeFrameInBattle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vardel
