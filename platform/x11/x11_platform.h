#pragma once
// The X11 adapters wired together on one display connection, with the settings and the
// reference bitmaps from files in the program's folders (program_folders_x11.h):
// Quorin.ini in the settings folder, the reference bitmaps <id>.bmp in theirs (the
// `bitmaps` folder beside Quorin.ini is the user's replacements, as for the Windows
// program). UI thread only.

#include <utility>

#include "platform/files/file_settings_file.h"
#include "platform/files/file_template_source.h"
#include "platform/platform.h"
#include "platform/random_source.h"
#include "platform/x11/event_loop_x11.h"
#include "platform/x11/input_device_x11.h"
#include "platform/x11/program_folders_x11.h"
#include "platform/x11/screen_capture_x11.h"
#include "platform/x11/window_system_x11.h"

namespace vardel::x11 {

struct X11Platform {
    // `display` must be open and outlive this object.
    explicit X11Platform(Display* connection, ProgramFolders where = ThisProgramFolders())
        : folders(std::move(where)),
          display(connection),
          windows(connection),
          screen(connection),
          input(connection),
          loop(connection),
          settings(folders.settings),
          templates(folders.referenceBitmaps) {}
    X11Platform(const X11Platform&) = delete;
    X11Platform& operator=(const X11Platform&) = delete;

    Platform Ports() { return Platform{windows, screen, input, loop, loop, settings, templates, random}; }

    ProgramFolders folders;
    Display* display;
    X11WindowSystem windows;
    X11ScreenCapture screen;
    X11InputDevice input;
    X11EventLoop loop;
    files::FileSettingsFile settings;
    files::FileTemplateSource templates;
    CrtRandom random;
};

}  // namespace vardel::x11
