#pragma once
// The real program's ports: the win32 adapters wired into one Platform. Create it on
// the UI thread (its timers belong to that thread).

#include "platform/platform.h"
#include "platform/win32/clock_win.h"
#include "platform/win32/input_device_win.h"
#include "platform/win32/screen_capture_win.h"
#include "platform/win32/settings_file_win.h"
#include "platform/win32/template_source_win.h"
#include "platform/win32/window_system_win.h"

namespace vardel::win32 {

struct Win32Platform {
    Win32Platform() = default;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    Win32WindowSystem windows;
    Win32ScreenCapture screen;
    Win32InputDevice input;
    Win32Clock clock;
    Win32TimerService timers;
    Win32SettingsFile settings;
    Win32TemplateSource templates;
    CrtRandom random;
    Platform ports{windows, screen, input, clock, timers, settings, templates, random};
};

}  // namespace vardel::win32
