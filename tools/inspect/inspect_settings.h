#pragma once
// `vardel-inspect --settings FILE`: the settings as the program would load them.

#include <string>

#include "platform/settings_file.h"

namespace vardel::inspect {

// Loads `path` as the settings file and returns the loaded values as one JSON object
// keyed by the program's names. A missing file gives the defaults.
std::string SettingsJson(SettingsFile& file, const std::string& path);

}  // namespace vardel::inspect
