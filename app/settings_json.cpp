/*
 * Copies the process-wide settings into a new JSON object at the moment of the call, so later
 * changes to userSettings do not reach it. The ordered type keeps the keys in the order written
 * here instead of sorting them.
 */
#include "app/settings_json.h"

#include "settings/settings.h"

namespace vardel {

nlohmann::ordered_json SettingsAsJson() {
    return nlohmann::ordered_json{{"PlaySpeed", userSettings.playSpeed},
                                  {"AlwaysHint", userSettings.alwaysHint},
                                  {"MinimizeToTray", userSettings.minimizeToTray},
                                  {"AlwaysOnTop", userSettings.alwaysOnTop},
                                  {"AlwaysPlayAgain", userSettings.alwaysPlayAgain},
                                  {"PlayTime", userSettings.playTime},
                                  {"PlaySoundOnStart2", userSettings.playSoundOnStart2},
                                  {"SoundFile", userSettings.soundFile},
                                  {"adventure", userSettings.adventure}};
}

}  // namespace vardel
