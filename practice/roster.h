#pragma once
// What the practice game's plants and enemies can do, and how each level attacks: the
// numbers that set the game's difficulty. Times in milliseconds, distances in page pixels.

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace vardel::practice {

enum class PlantRole { Shooter, SunMaker, Wall };

struct PlantTraits {
    PlantRole role;
    int32_t cost;        // suns; the packet's label shows it
    uint32_t rechargeMs; // after planting, the packet cannot be taken for this long
    int32_t health;      // bites an enemy needs to eat it
    uint32_t periodMs;   // shooter: between shots; sun maker: between suns
};

PlantTraits TraitsOf(int32_t look);

enum class EnemyKind { Walker, Capped };

struct EnemyTraits {
    int32_t health;       // shots to stop it
    int32_t speed;        // pixels a second while walking
    uint32_t biteMs;      // between bites while eating
};

EnemyTraits TraitsOf(EnemyKind kind, int32_t level);

struct Spawn {
    uint32_t atMs;  // level time
    int32_t row;
    EnemyKind kind;
};

// The enemies of level 1 (the day lawn) or 2 (the night lawn), in time order; a later
// level brings more of them, sooner and faster.
std::vector<Spawn> PlanLevel(int32_t level, std::mt19937& random);

// The sky's suns: the first one after `SkySunFirstMs`, then one every `SkySunPeriodMs`.
uint32_t SkySunFirstMs();
uint32_t SkySunPeriodMs(bool night);

}  // namespace vardel::practice
