/*
 * Loads a settings file through the program's own LoadSettings and writes the resulting values as
 * JSON.
 */
#include "inspect_settings.h"

#include <nlohmann/json.hpp>

#include "settings/settings.h"

namespace vardel::inspect {

std::string SettingsJson(SettingsFile& file, const std::string& path) {
    // The values land in the global userSettings, which the lines below read, so this call must
    // come first and replaces what was loaded before.
    LoadSettings(CConfig(file, path));
    nlohmann::ordered_json json;
    json["PlaySpeed"] = userSettings.playSpeed;
    json["AlwaysHint"] = userSettings.alwaysHint;
    json["MinimizeToTray"] = userSettings.minimizeToTray;
    json["AlwaysOnTop"] = userSettings.alwaysOnTop;
    json["AlwaysPlayAgain"] = userSettings.alwaysPlayAgain;
    json["PlayTime"] = userSettings.playTime;
    json["PlaySoundOnStart2"] = userSettings.playSoundOnStart2;
    json["SoundFile"] = userSettings.soundFile;
    json["adventure"] = userSettings.adventure;
    return json.dump();
}

}  // namespace vardel::inspect
