#pragma once
// The lawn in time: suns that fall, rest and fade, plants that shoot or make suns,
// enemies that walk their row and eat the plants in their way, and the shots between
// them. Page coordinates throughout. It moves in fixed steps of `kStepMs`, so the same
// seed and the same calls give the same lawn whatever the caller's frame rate.

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "image/types.h"
#include "practice/roster.h"

namespace vardel::practice {

// The radius of a sun's picture by its look.
int32_t SunRadius(int32_t look);

struct Sun {
    Point centre;
    int32_t look = 0;     // 0..2 large, 3..4 small
    int32_t fallTo = 0;   // falls while centre.y is above this
    int32_t fallFrom = 0;
    uint32_t ageMs = 0;
    bool Falling() const { return centre.y < fallTo; }
};

struct Enemy {
    int32_t row = 0;
    int32_t xMilli = 0;  // left edge, in thousandths of a pixel
    EnemyKind kind = EnemyKind::Walker;
    int32_t health = 1;
    EnemyTraits traits{};
    uint32_t sinceBiteMs = 0;
    uint32_t ageMs = 0;
    bool eating = false;
    int32_t X() const { return xMilli / 1000; }
};

struct Shot {
    int32_t row = 0;
    int32_t xMilli = 0;  // centre
    int32_t X() const { return xMilli / 1000; }
};

struct BattleEvent {
    enum class Kind { SunFaded, PlantEaten, EnemyStopped, HouseReached };
    Kind kind;
    int32_t column = -1;
    int32_t row = -1;
};

class Battle {
public:
    static constexpr uint32_t kStepMs = 20;
    static constexpr int32_t kSunFallSpeed = 30;    // pixels a second
    static constexpr uint32_t kSunRestMs = 8000;    // then it fades
    static constexpr int32_t kShotSpeed = 240;      // pixels a second
    static constexpr int32_t kHouseX = 160;         // an enemy whose left edge passes it reaches the house
    static constexpr int32_t kEnemyStartX = 688;    // where enemies step onto the lawn

    explicit Battle(uint32_t seed = 1) : random_(seed) { plants_.fill(PlantState{}); }

    // A new lawn for level 1 or 2: no plants, suns, enemies or shots; the level's enemies
    // planned. `attack` false: nothing comes (a lawn for pictures and still play).
    void Start(int32_t level, bool night, uint32_t seed, bool attack);
    // One step of kStepMs; what happened is appended to `events`.
    void Step(std::vector<BattleEvent>& events);

    int32_t PlantAt(int32_t column, int32_t row) const { return plants_[Index(column, row)].look; }
    // `look` -1 clears the cell.
    void SetPlant(int32_t column, int32_t row, int32_t look);

    const std::vector<Sun>& Suns() const { return suns_; }
    void AddSun(Sun sun) { suns_.push_back(sun); }
    void ClearSuns() { suns_.clear(); }
    // A sun from the sky at a random place: falling from the top of the lawn, or already
    // resting (`falling` false).
    void DropSkySun(bool falling);
    // Takes the topmost sun under the page point; false when there is none.
    bool TakeSun(Point p);

    const std::vector<Enemy>& Enemies() const { return enemies_; }
    const std::vector<Shot>& Shots() const { return shots_; }
    void AddEnemy(int32_t row, int32_t x, EnemyKind kind);
    void AddShot(int32_t row, int32_t x) { shots_.push_back(Shot{row, x * 1000}); }
    // Every planned enemy has come and none is left.
    bool Cleared() const { return attack_ && next_ >= plan_.size() && enemies_.empty(); }
    uint32_t TimeMs() const { return timeMs_; }

private:
    struct PlantState {
        int32_t look = -1;
        int32_t health = 0;
        uint32_t sinceMs = 0;
    };
    static size_t Index(int32_t column, int32_t row) { return static_cast<size_t>(column * 5 + row); }
    int32_t Next(int32_t n) { return static_cast<int32_t>(random_() % static_cast<uint32_t>(n)); }
    void StepSuns(std::vector<BattleEvent>& events);
    void StepPlants();
    void StepShots(std::vector<BattleEvent>& events);
    void StepEnemies(std::vector<BattleEvent>& events);
    bool EnemyAhead(int32_t row, int32_t x) const;

    std::mt19937 random_;
    int32_t level_ = 1;
    bool night_ = false;
    bool attack_ = false;
    uint32_t timeMs_ = 0;
    uint32_t nextSkySunMs_ = 0;
    std::vector<Spawn> plan_;
    size_t next_ = 0;
    std::array<PlantState, 45> plants_{};
    std::vector<Sun> suns_;
    std::vector<Enemy> enemies_;
    std::vector<Shot> shots_;
};

}  // namespace vardel::practice
