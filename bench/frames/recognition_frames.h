#pragma once
// The recognition benchmarks' frames, each on an in-memory desktop of its own, shared by
// vardel_bench and frame-replay (which times them natively and, built for Windows, under
// Wine, so both see the same pixels):
// - Unlocated: a 1280 x 1024 game-like window with nothing to find; one tick is a
//   location pass that searches every anchor family in its zone.
// - Lawn: the practice lawn at its worst, located; one tick is the classification with
//   its zone-7 location, seed kind 3 chosen and every cell planted, so every patch of
//   family C is searched in all four zones.
// Both touch the process-wide location state; one desk at a time.

#include <string>

#include "locate/game_screen.h"
#include "platform/sim/sim_platform.h"

namespace vardel::bench {

enum class Frame { Unlocated, Lawn };

// Always the first of the candidates, so every run chooses the same cell.
class FirstChoice final : public RandomSource {
public:
    void Seed(uint32_t) override {}
    int Next() override { return 0; }
};

class FrameDesk {
public:
    explicit FrameDesk(Frame frame);
    FrameDesk(const FrameDesk&) = delete;
    FrameDesk& operator=(const FrameDesk&) = delete;

    // One tick's recognition on the frame; the screen-state string (empty for Unlocated).
    std::string Tick();
    GameScreen& Screen() { return screen_; }

private:
    Frame frame_;
    sim::SimPlatform sim_;
    FirstChoice firstChoice_;
    Platform ports_;
    GameScreen screen_;
};

}  // namespace vardel::bench
