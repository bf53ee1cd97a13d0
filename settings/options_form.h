#pragma once
// The options dialog without its window: what each control shows, which controls are
// enabled, and the dialog's rules. The Windows dialog reads its controls into an
// `OptionsFields`, hands it to the event that happened, and shows `Fields()` and the
// enabled states afterwards. Nothing here touches the settings file or the process-wide
// values; `ValuesToSave` is what OK writes. UI thread only.

#include <array>
#include <optional>
#include <string>

#include "settings/settings.h"

namespace vardel {

// The play-time list's items; an item's index is the `PlayTime` it stands for.
inline constexpr std::array<const char*, 7> kPlayTimeItems = {"1 hour",  "2 hour",  "4 hour",    "8 hour",
                                                              "16 hour", "24 hour", "Never Stop"};
inline constexpr int kNoPlayTimeSelected = -1;
inline constexpr int kSlowestPlaySpeed = 10;
inline constexpr int kFastestPlaySpeed = 1;

// What the dialog's controls show.
struct OptionsFields {
    bool alwaysOnTop = false;
    bool alwaysHint = false;
    bool minimizeToTray = false;
    bool alwaysPlayAgain = false;
    bool playSoundOnStart = false;
    std::string soundFile;
    int playTime = kNoPlayTimeSelected;  // the list's selected index
    int playSpeed = kDefaultPlaySpeed;   // the slider, 1 ("fast", left) to 10 ("slow", right)
    bool adventure = false;              // "Adventure" checked, else "Survival / Badges"
    friend bool operator==(const OptionsFields&, const OptionsFields&) = default;
};

class OptionsForm {
public:
    // The dialog as it opens: the settings shown, a speed outside 1..10 as 2, a play time
    // outside 0..6 as no selection; the sound controls enabled with "Play sound on
    // startup", the play-time list with "Always play again".
    explicit OptionsForm(const SettingsValues& settings);

    const OptionsFields& Fields() const { return fields_; }
    // The sound file box and the sound test and browse buttons.
    bool SoundControlsEnabled() const { return soundControlsEnabled_; }
    bool PlayTimeListEnabled() const { return playTimeListEnabled_; }

    // Each event takes what the controls show after the user's change.
    void Read(const OptionsFields& shown);
    void PlaySoundClicked(const OptionsFields& shown);
    // Unchecking selects "Never Stop"; checking keeps the selection.
    void AlwaysPlayAgainClicked(const OptionsFields& shown);
    // Any play time checks "Always play again" (and so keeps the list enabled).
    void PlayTimeChosen(const OptionsFields& shown);
    void SoundFileChosen(const OptionsFields& shown, const std::string& fullPath);
    // Every control as for the default settings; the settings file is written only by OK.
    void RestoreDefaults();

    // The full path the sound test plays, or nothing when the sound file box is empty.
    std::optional<std::string> SoundToTest(const std::string& executableDirectory) const;
    // What OK writes.
    SettingsValues ValuesToSave() const;

    // The "Play Speed" group's caption for a slider position.
    static std::string SpeedCaption(int playSpeed);

private:
    void ApplySoundRule();
    void ApplyPlayTimeRule(bool alwaysPlayAgainBefore);

    OptionsFields fields_;
    bool soundControlsEnabled_ = false;
    bool playTimeListEnabled_ = true;
};

}  // namespace vardel
