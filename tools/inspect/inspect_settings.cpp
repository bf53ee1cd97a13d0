#include "inspect_settings.h"

#include <nlohmann/json.hpp>

#include "settings/settings.h"

namespace vardel::inspect {

std::string SettingsJson(SettingsFile& file, const std::string& path) {
    LoadSettings(CConfig(file, path));
    nlohmann::ordered_json json;
    json["PlaySpeed"] = PlaySpeed;
    json["AlwaysHint"] = AlwaysHint;
    json["MinimizeToTray"] = MinimizeToTray;
    json["AlwaysOnTop"] = AlwaysOnTop;
    json["AlwaysPlayAgain"] = AlwaysPlayAgain;
    json["PlayTime"] = PlayTime;
    json["PlaySoundOnStart2"] = PlaySoundOnStart2;
    json["SoundFile"] = SoundFile;
    json["adventure"] = adventure;
    return json.dump();
}

}  // namespace vardel::inspect
