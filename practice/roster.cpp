/*
 * Holds the game's numbers: a fixed table for the plants, two cases for the enemies, and an attack
 * worked out from a start time, a gap and two counts. Nothing here keeps state; what changes is
 * the caller's random generator, from which PlanLevel draws one row per spawn. The same generator
 * state and level therefore give the same plan.
 */
#include "practice/roster.h"

namespace vardel::practice {

PlantTraits TraitsOf(int32_t look) {
    static constexpr std::array<PlantTraits, 12> kTraits{{
        {PlantRole::Wall, 50, 20000, 24, 0},         // 0 brown nut
        {PlantRole::Shooter, 100, 6000, 8, 1200},    // 1 green pod
        {PlantRole::Shooter, 75, 6000, 8, 1800},     // 2 purple dome
        {PlantRole::SunMaker, 50, 6000, 6, 8000},    // 3 olive head
        {PlantRole::SunMaker, 75, 8000, 6, 7000},    // 4 red berries
        {PlantRole::Wall, 75, 15000, 30, 0},         // 5 pale leaves
        {PlantRole::Shooter, 100, 6000, 8, 1200},    // 6 purple, broad band
        {PlantRole::Shooter, 150, 9000, 10, 800},    // 7 big pod
        {PlantRole::Shooter, 125, 7000, 8, 1000},    // 8 blue pod
        {PlantRole::Shooter, 75, 5000, 8, 1200},     // 9 shaded purple
        {PlantRole::Shooter, 100, 6000, 8, 1300},    // 10 purple, thin band
        {PlantRole::Shooter, 75, 5000, 8, 1200},     // 11 orange spots
    }};
    // The look wraps round the table, so 12 reads entry 0 and the index cannot run past the end.
    return kTraits[static_cast<size_t>(look) % kTraits.size()];
}

EnemyTraits TraitsOf(EnemyKind kind, int32_t level) {
    const int32_t speed = level >= 2 ? 10 : 8;
    return kind == EnemyKind::Capped ? EnemyTraits{14, speed, 900} : EnemyTraits{7, speed, 900};
}

std::vector<Spawn> PlanLevel(int32_t level, std::mt19937& random) {
    const bool night = level >= 2;
    const uint32_t first = night ? 18000 : 20000;
    const uint32_t gap = night ? 5500 : 6500;
    const int32_t single = night ? 6 : 5;       // enemies one by one
    const int32_t finalWave = night ? 4 : 3;    // then together
    std::vector<Spawn> plan;
    uint32_t at = first;
    auto row = [&random] { return static_cast<int32_t>(random() % 5); };
    for (int32_t i = 0; i < single; ++i, at += gap) {
        const bool capped = night ? i % 3 == 2 : i == single - 1;
        plan.push_back(Spawn{at, row(), capped ? EnemyKind::Capped : EnemyKind::Walker});
    }
    // The loop has already stepped one gap beyond the last single enemy, so this second gap makes
    // a longer lull: by day the last one comes at 46000, the wave at 59000, 59700 and 60400.
    at += gap;
    for (int32_t i = 0; i < finalWave; ++i)
        plan.push_back(Spawn{at + static_cast<uint32_t>(i) * 700, row(), i % 2 == 1 ? EnemyKind::Capped : EnemyKind::Walker});
    return plan;
}

uint32_t SkySunFirstMs() { return 2500; }
uint32_t SkySunPeriodMs(bool night) { return night ? 5000 : 4000; }

}  // namespace vardel::practice
