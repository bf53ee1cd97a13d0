// vardel-autoplay: the see-decide-act chain without the main window, for the demo and the
// end-to-end test. It finds the game, classifies the screen, lets the engine decide and
// plays the actions, at the play speed, until the time is up.
//   vardel-autoplay [--seconds N] [--speed 1..10] [--seed N] [--survival]
// Prints one line a step: the screen string and the actions played.
#include <windows.h>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/cycle_state.h"
#include "engine/engine.h"
#include "input/mouse_input.h"
#include "locate/game_area.h"
#include "locate/game_screen.h"
#include "platform/win32/handles_win.h"
#include "platform/win32/win32_platform.h"
#include "settings/settings.h"

namespace {

using namespace vardel;

constexpr uint32_t kEnginePollMs = 20;
constexpr uint32_t kSearchPauseMs = 500;

std::string Describe(const ActionList& actions) {
    std::string text;
    for (int32_t action : actions) text += (text.empty() ? "" : ",") + std::to_string(action);
    return text.empty() ? "-" : text;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"vardel-autoplay: plays the game on the screen with the assistant's own eyes and hands"};
    app.allow_windows_style_options(false);
    uint32_t seconds = 60;
    int speed = 1;
    uint32_t seed = 1;
    bool survival = false;
    app.add_option("--seconds", seconds, "How long to play");
    app.add_option("--speed", speed, "Play speed 1..10 (pause of speed x 301 ms between actions)")->check(CLI::Range(1, 10));
    app.add_option("--seed", seed, "Seed of the random choices");
    app.add_flag("--survival", survival, "Choose Survival / Badges instead of Adventure on the menu");
    CLI11_PARSE(app, argc, argv);

    win32::Win32Platform platform;
    platform.random.Seed(seed);
    PlaySpeed = speed;
    AlwaysPlayAgain = true;
    adventure = !survival;
    autoPlay = true;
    GameScreen screen(platform.ports);
    Engine engine(platform.random);

    int steps = 0;
    const uint32_t start = platform.clock.TickCount();
    while (TicksSince(platform.clock, start) < seconds * 1000u) {
        const std::string flags = screen.ClassifyScreen();
        if (!screen.IsAreaLocated()) {
            std::printf("searching for the game area\n");
            WaitPumping(platform.clock, kSearchPauseMs);
            continue;
        }
        // Keep the game in front, as auto-play does.
        if (!screen.IsGameForeground()) platform.windows.SetForegroundWindow(screen.gameWindow);

        ActionList actions = engine.PlanActions(flags);
        while (engineBusy.load(std::memory_order_acquire)) WaitPumping(platform.clock, kEnginePollMs);
        if (actions.empty() && decidedMove.Load().x >= 0 && decidedMove.Load().y >= 0) actions = {kPlayDecidedMove};
        std::printf("%4d kind %d %s -> %s\n", ++steps, static_cast<int>(anchorKind), flags.c_str(), Describe(actions).c_str());
        std::fflush(stdout);
        screen.PerformActions(actions);
        WaitPumping(platform.clock, static_cast<uint32_t>(PlaySpeed) * 301u);
    }
    autoPlay = false;
    return 0;
}
