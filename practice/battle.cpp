/*
 * Advances the lawn one fixed step at a time and reports what happened as events appended to the
 * caller's list. Start seeds the generator and plans the attack; each Step then brings in what is
 * due and moves suns, plants, shots and enemies in that order. Chance comes from the one
 * generator, so adding, dropping or reordering a draw changes everything drawn after it. Positions
 * that move slowly are kept in thousandths of a pixel or worked out from age, because a single
 * step is often less than a pixel.
 */
#include "practice/battle.h"

#include <algorithm>

#include "practice/layout.h"
#include "practice/sprites.h"

namespace vardel::practice {
namespace {

constexpr int32_t kLawnX = kLawnAnchor.x + kLawnLeft;
constexpr int32_t kLawnRight = kLawnX + kColumns * kCellWidth;  // exclusive
constexpr int32_t kSunFromY = kLawnAnchor.y + 72;
constexpr int32_t kShotReach = kLawnRight + 40;
constexpr int32_t kEnemyWidth = 34;
// A shooter sees an enemy once it has stepped this far onto the lawn.
constexpr int32_t kSeenFromX = kLawnRight - 12;

// A fall of 90 pixels at 30 a second takes 3000 ms. The max keeps a sun whose rest lies above its
// start from turning into a huge unsigned time.
uint32_t FallMs(const Sun& sun) {
    return static_cast<uint32_t>(std::max(0, sun.fallTo - sun.fallFrom)) * 1000u / Battle::kSunFallSpeed;
}

}  // namespace

// `look` indexes the table unchecked and must be 0 .. 4.
int32_t SunRadius(int32_t look) {
    static constexpr int32_t radii[] = {15, 17, 13, 7, 8};
    return radii[look];
}

// The generator is seeded before the plan is made, so the plan and the later suns both follow from
// `seed`.
void Battle::Start(int32_t level, bool night, uint32_t seed, bool attack) {
    random_.seed(seed);
    level_ = level;
    night_ = night;
    attack_ = attack;
    timeMs_ = 0;
    nextSkySunMs_ = SkySunFirstMs();
    plan_ = attack ? PlanLevel(level, random_) : std::vector<Spawn>{};
    next_ = 0;
    plants_.fill(PlantState{});
    suns_.clear();
    enemies_.clear();
    shots_.clear();
}

// Replaces whatever stood in the cell, with fresh health and timer. A plant that is no sun maker
// starts with its period already full, so a shooter can fire on the first step that shows it an
// enemy.
void Battle::SetPlant(int32_t column, int32_t row, int32_t look) {
    PlantState& cell = plants_[Index(column, row)];
    cell = PlantState{};
    if (look < 0) return;
    const PlantTraits traits = TraitsOf(look);
    cell.look = look;
    cell.health = traits.health;
    // A sun maker's first sun comes sooner than the next ones.
    cell.sinceMs = traits.role == PlantRole::SunMaker ? traits.periodMs / 2 : traits.periodMs;
}

void Battle::DropSkySun(bool falling) {
    Sun sun;
    // One sun in four is small. The braces below evaluate x before y, which keeps the order of the
    // draws fixed.
    if (Next(4) == 0) {
        sun.look = 3 + Next(2);
        sun.centre = Point{kLawnAnchor.x + 8 + Next(55), kLawnAnchor.y + 80 + Next(290)};
    } else {
        sun.look = Next(3);
        sun.centre = Point{kLawnAnchor.x + 30 + Next(460), kLawnAnchor.y + 90 + Next(270)};
    }
    sun.fallTo = sun.centre.y;
    // Both branches rest at least 8 pixels below kSunFromY (80 against 72), so a falling sun has
    // some way to go.
    sun.fallFrom = falling ? std::min(kSunFromY, sun.fallTo) : sun.fallTo;
    sun.centre.y = sun.fallFrom;
    suns_.push_back(sun);
}

bool Battle::TakeSun(Point p) {
    // Newest first: suns are appended, so the last one in the list is the topmost.
    for (size_t i = suns_.size(); i-- > 0;) {
        const Sun& sun = suns_[i];
        // A little more than the picture: a falling sun moves on between look and click.
        const int32_t r = SunRadius(sun.look) + 4;
        const int32_t dx = p.x - sun.centre.x, dy = p.y - sun.centre.y;
        if (dx * dx + dy * dy > r * r) continue;
        suns_.erase(suns_.begin() + static_cast<ptrdiff_t>(i));
        return true;
    }
    return false;
}

void Battle::AddEnemy(int32_t row, int32_t x, EnemyKind kind) {
    Enemy e;
    e.row = row;
    e.xMilli = x * 1000;
    e.kind = kind;
    e.traits = TraitsOf(kind, level_);
    e.health = e.traits.health;
    enemies_.push_back(e);
}

// Shots move after the plants, so a new shot already travels in the step that fired it, and before
// the enemies, so an enemy stopped in this step no longer walks or bites.
void Battle::Step(std::vector<BattleEvent>& events) {
    timeMs_ += kStepMs;
    if (timeMs_ >= nextSkySunMs_) {
        DropSkySun(true);
        // Counted from the time the sun was due, not from now, so rounding to whole steps does not
        // add up.
        nextSkySunMs_ += SkySunPeriodMs(night_);
    }
    // Several enemies may be due in one step. The loop stops at the first entry not yet due, so an
    // entry waits for those listed before it.
    while (next_ < plan_.size() && plan_[next_].atMs <= timeMs_) {
        AddEnemy(plan_[next_].row, kEnemyStartX, plan_[next_].kind);
        ++next_;
    }
    StepSuns(events);
    StepPlants();
    StepShots(events);
    StepEnemies(events);
}

void Battle::StepSuns(std::vector<BattleEvent>& events) {
    // Backwards, so erasing a sun does not shift those still to be visited.
    for (size_t i = suns_.size(); i-- > 0;) {
        Sun& sun = suns_[i];
        sun.ageMs += kStepMs;
        const uint32_t fallMs = FallMs(sun);
        if (sun.Falling()) {
            // One step is 0.6 pixel, which whole-number steps would lose; taken from the age, 100
            // ms gives 3 pixels.
            sun.centre.y = std::min(sun.fallTo, sun.fallFrom + static_cast<int32_t>(sun.ageMs) * kSunFallSpeed / 1000);
        } else if (sun.ageMs >= fallMs + kSunRestMs) {
            events.push_back(BattleEvent{BattleEvent::Kind::SunFaded});
            suns_.erase(suns_.begin() + static_cast<ptrdiff_t>(i));
        }
    }
}

// An enemy counts until its right edge has passed left of `x`, so one standing on the plant is
// still shot at.
bool Battle::EnemyAhead(int32_t row, int32_t x) const {
    return std::any_of(enemies_.begin(), enemies_.end(), [&](const Enemy& e) {
        return e.row == row && e.X() + kEnemyWidth >= x && e.X() <= kSeenFromX;
    });
}

void Battle::StepPlants() {
    for (int32_t column = 0; column < kColumns; ++column) {
        for (int32_t row = 0; row < kRows; ++row) {
            PlantState& cell = plants_[Index(column, row)];
            if (cell.look < 0) continue;
            const PlantTraits traits = TraitsOf(cell.look);
            if (traits.role == PlantRole::Wall) continue;
            // Stops at the full period, so a shooter with nothing to aim at stays ready and fires
            // as soon as an enemy is seen.
            cell.sinceMs = std::min(cell.sinceMs + kStepMs, traits.periodMs);
            if (cell.sinceMs < traits.periodMs) continue;
            const Point centre = CellCentre(kLawnAnchor, column, row);
            if (traits.role == PlantRole::SunMaker) {
                Sun sun;
                sun.look = Next(3);
                sun.centre = Point{centre.x + 8, centre.y - 4};
                sun.fallFrom = sun.centre.y;
                sun.fallTo = centre.y + 10;
                suns_.push_back(sun);
                cell.sinceMs = 0;
            } else if (EnemyAhead(row, centre.x)) {
                shots_.push_back(Shot{row, (centre.x + 16) * 1000});
                cell.sinceMs = 0;
            }
        }
    }
}

void Battle::StepShots(std::vector<BattleEvent>& events) {
    for (size_t i = shots_.size(); i-- > 0;) {
        Shot& shot = shots_[i];
        // 240 * 20 is 4800 thousandths, or 4.8 pixels a step, well under an enemy's width of 34.
        shot.xMilli += kShotSpeed * static_cast<int32_t>(kStepMs);
        auto hit = std::find_if(enemies_.begin(), enemies_.end(), [&](const Enemy& e) {
            return e.row == shot.row && shot.X() >= e.X() && shot.X() <= e.X() + kEnemyWidth;
        });
        if (hit == enemies_.end()) {
            if (shot.X() > kShotReach) shots_.erase(shots_.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        // The shot is spent even if the enemy survives. `hit` points into the other list, so it
        // stays valid.
        shots_.erase(shots_.begin() + static_cast<ptrdiff_t>(i));
        if (--hit->health > 0) continue;
        events.push_back(BattleEvent{BattleEvent::Kind::EnemyStopped, -1, hit->row});
        enemies_.erase(hit);
    }
}

void Battle::StepEnemies(std::vector<BattleEvent>& events) {
    for (Enemy& e : enemies_) {
        e.ageMs += kStepMs;
        const int32_t mouth = e.X() + 6;
        // The range check comes before the division, which rounds toward zero and would put a
        // mouth just left of the lawn in column 0.
        const int32_t column = mouth >= kLawnX && mouth < kLawnRight ? (mouth - kLawnX) / kCellWidth : -1;
        PlantState* food = column >= 0 && plants_[Index(column, e.row)].look >= 0 ? &plants_[Index(column, e.row)] : nullptr;
        e.eating = food != nullptr;
        if (!food) {
            // Walking resets the timer, so the first bite at a plant takes a full biteMs.
            e.sinceBiteMs = 0;
            e.xMilli -= e.traits.speed * static_cast<int32_t>(kStepMs);
            // The enemy stays in the list and is reported again on each step it spends past the
            // line.
            if (e.X() < kHouseX) events.push_back(BattleEvent{BattleEvent::Kind::HouseReached, -1, e.row});
            continue;
        }
        e.sinceBiteMs += kStepMs;
        if (e.sinceBiteMs < e.traits.biteMs) continue;
        e.sinceBiteMs = 0;
        // Emptying the cell at once lets enemies later in this loop walk on instead of biting a
        // plant that is gone.
        if (--food->health > 0) continue;
        *food = PlantState{};
        events.push_back(BattleEvent{BattleEvent::Kind::PlantEaten, column, e.row});
    }
}

}  // namespace vardel::practice
