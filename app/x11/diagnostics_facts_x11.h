#pragma once
// What only the X server and the system know for the diagnostics folder: the screens
// (XRandR's monitors where the server has them, else the X screen) with their pixels an
// inch, and the texts that name the player (login name, full name, home folder, host
// name). The player's names are read only to be taken out of the folder. UI thread only.

#include <X11/Xlib.h>

#include <filesystem>

#include "app/diagnostics.h"

namespace vardel::x11 {

// `display` must be open.
DiagnosticsFacts ReadDiagnosticsFacts(Display* display, const std::filesystem::path& logFolder);

}  // namespace vardel::x11
