#include "app/settings_json.h"

#include "settings/settings.h"

namespace vardel {

nlohmann::ordered_json SettingsAsJson() {
    return nlohmann::ordered_json{{"PlaySpeed", PlaySpeed},
                                  {"AlwaysHint", AlwaysHint},
                                  {"MinimizeToTray", MinimizeToTray},
                                  {"AlwaysOnTop", AlwaysOnTop},
                                  {"AlwaysPlayAgain", AlwaysPlayAgain},
                                  {"PlayTime", PlayTime},
                                  {"PlaySoundOnStart2", PlaySoundOnStart2},
                                  {"SoundFile", SoundFile},
                                  {"adventure", adventure}};
}

}  // namespace vardel
