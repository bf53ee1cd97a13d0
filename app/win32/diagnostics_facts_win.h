#pragma once
// What only Windows knows for the diagnostics folder: the screens with their resolutions,
// and the texts that name the player (user name, home folder, computer name), each in the
// system's ANSI code page (as window titles are read) and in UTF-8 (as the log has them).
// UI thread only.

#include <filesystem>

#include "app/diagnostics.h"

namespace vardel::win32 {

DiagnosticsFacts ReadDiagnosticsFacts(const std::filesystem::path& logFolder);

}  // namespace vardel::win32
