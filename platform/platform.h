#pragma once
// The ports the portable core talks to the operating system through. The program fills
// this with the win32 adapters, tests and headless runs with the sim adapters.

#include "platform/clock.h"
#include "platform/input_device.h"
#include "platform/random_source.h"
#include "platform/screen_capture.h"
#include "platform/settings_file.h"
#include "platform/template_source.h"
#include "platform/window_system.h"

namespace vardel {

struct Platform {
    WindowSystem& windows;
    ScreenCapture& screen;
    InputDevice& input;
    Clock& clock;
    TimerService& timers;
    SettingsFile& settings;
    TemplateSource& templates;
    RandomSource& random;
};

}  // namespace vardel
