// Decision speed: the UI thread's answer on a button screen, and a decision over many
// records on the worker.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "locate/location_state.h"

namespace vardel {
namespace {

void BM_PlanActionsButtonScreen(benchmark::State& state) {
    CrtRandom random;
    Engine engine(random);
    engineState.objectRecords.assign(20, mainType{});
    const std::string buttonScreen = "....X.............";
    for (auto _ : state) benchmark::DoNotOptimize(engine.PlanActions(buttonScreen));
}
BENCHMARK(BM_PlanActionsButtonScreen);

void BM_DecideThousandRecords(benchmark::State& state) {
    CrtRandom random;
    Engine engine(random);
    engineState.workRecords.clear();
    for (int i = 0; i < 1000; ++i) {
        mainType record;
        record.seedPoint = Point{i, i};
        record.targetCell = Point{i + 1, i + 2};
        engineState.workRecords.push_back(record);  // every stage walks all records before the last one qualifies
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine.Decide());
    ResetMove();
}
BENCHMARK(BM_DecideThousandRecords);

}  // namespace
}  // namespace vardel
