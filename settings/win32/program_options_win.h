#pragma once
// The options dialog, `CProgramOptions` on dialog resource 130 (program_options.rc): shows
// the process-wide settings, lets the user edit them, test the start-up sound and pick a
// sound file, and on OK writes them to the settings file beside the executable. It
// changes no process-wide setting but `adventure`; the opener reloads the settings after
// OK. UI thread only.

#include <windows.h>

namespace vardel::win32 {

// Runs the dialog modally over `owner`. The icons are the 16x16 icons 133 (play) and
// 134 (folder), owned by the caller. True when OK wrote the settings.
bool RunProgramOptions(HINSTANCE instance, HWND owner, HICON playIcon, HICON folderIcon);

}  // namespace vardel::win32
