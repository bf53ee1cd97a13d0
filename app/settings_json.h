#pragma once
// The process-wide settings (settings/settings.h) as one JSON object, as the log and the
// diagnostics folder write them.

#include <nlohmann/json.hpp>

namespace vardel {

nlohmann::ordered_json SettingsAsJson();

}  // namespace vardel
