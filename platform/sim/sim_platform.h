#pragma once
// Everything a test or a headless run needs: the sim adapters wired into one Platform.

#include "platform/platform.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_settings.h"
#include "platform/sim/sim_templates.h"

namespace vardel::sim {

struct SimPlatform {
    explicit SimPlatform(Size primaryScreen = {1920, 1080}, uint32_t startTick = 0)
        : clock(startTick), desktop(clock, primaryScreen) {}
    SimPlatform(const SimPlatform&) = delete;
    SimPlatform& operator=(const SimPlatform&) = delete;

    SimClock clock;
    SimDesktop desktop;
    SimTemplates templates;
    SimSettings settings;
    CrtRandom random;
    Platform ports{desktop, desktop, desktop, clock, clock, settings, templates, random};
};

}  // namespace vardel::sim
