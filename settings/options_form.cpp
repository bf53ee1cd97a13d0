/*
 * Holds the options dialog's state and applies the rules that tie one control to another. The
 * constructor turns settings into fields, an event first replaces the fields with what the
 * controls show and then applies its rule, and ValuesToSave turns the fields back into settings.
 * Read by itself leaves the two enabled flags as they were, so a click that affects them must go
 * through its own method.
 */
#include "settings/options_form.h"

#include <cstdio>

namespace vardel {

OptionsForm::OptionsForm(const SettingsValues& settings) {
    fields_.alwaysOnTop = settings.alwaysOnTop;
    fields_.alwaysHint = settings.alwaysHint;
    fields_.minimizeToTray = settings.minimizeToTray;
    fields_.alwaysPlayAgain = settings.alwaysPlayAgain;
    fields_.playSoundOnStart = settings.playSoundOnStart2;
    fields_.soundFile = settings.soundFile;
    // The list has seven items: 0 to 6 are kept, while 7 becomes -1, which ValuesToSave passes on
    // unchanged.
    const bool listedPlayTime = settings.playTime >= 0 && settings.playTime < static_cast<int>(kPlayTimeItems.size());
    fields_.playTime = listedPlayTime ? settings.playTime : kNoPlayTimeSelected;
    const bool validSpeed = settings.playSpeed >= kFastestPlaySpeed && settings.playSpeed <= kSlowestPlaySpeed;
    fields_.playSpeed = validSpeed ? settings.playSpeed : kDefaultPlaySpeed;
    fields_.adventure = settings.adventure;
    ApplySoundRule();
    // A play time with "Always play again" off (auto-play's limit turns it off in memory)
    // stays selected; only the user's unchecking selects "Never Stop".
    ApplyPlayTimeRule(fields_.alwaysPlayAgain);
}

void OptionsForm::Read(const OptionsFields& shown) { fields_ = shown; }

void OptionsForm::PlaySoundClicked(const OptionsFields& shown) {
    Read(shown);
    ApplySoundRule();
}

void OptionsForm::AlwaysPlayAgainClicked(const OptionsFields& shown) {
    // Taken before Read overwrites the fields, because the rule acts on the change from checked to
    // unchecked.
    const bool before = fields_.alwaysPlayAgain;
    Read(shown);
    ApplyPlayTimeRule(before);
}

void OptionsForm::PlayTimeChosen(const OptionsFields& shown) {
    Read(shown);
    fields_.alwaysPlayAgain = true;
    playTimeListEnabled_ = true;
}

void OptionsForm::SoundFileChosen(const OptionsFields& shown, const std::string& fullPath) {
    Read(shown);
    fields_.soundFile = fullPath;
}

void OptionsForm::RestoreDefaults() { *this = OptionsForm(SettingsValues{}); }

std::optional<std::string> OptionsForm::SoundToTest(const std::string& executableDirectory) const {
    if (fields_.soundFile.empty()) return std::nullopt;
    return ResolveSoundPath(executableDirectory, fields_.soundFile);
}

SettingsValues OptionsForm::ValuesToSave() const {
    // The values are positional and must follow SettingsValues' member order; two swapped bools
    // would still compile.
    return {fields_.playSpeed, fields_.alwaysHint, fields_.minimizeToTray,
            fields_.alwaysOnTop, fields_.alwaysPlayAgain, fields_.playTime,
            fields_.playSoundOnStart, fields_.soundFile, fields_.adventure};
}

std::string OptionsForm::SpeedCaption(int playSpeed) {
    char caption[40];
    std::snprintf(caption, sizeof caption, "Play Speed        %d  ", playSpeed);
    return caption;
}

void OptionsForm::ApplySoundRule() { soundControlsEnabled_ = fields_.playSoundOnStart; }

void OptionsForm::ApplyPlayTimeRule(bool alwaysPlayAgainBefore) {
    playTimeListEnabled_ = fields_.alwaysPlayAgain;
    // Unchecking with item 2 selected gives 6. The constructor passes the current state as the
    // earlier one, so a form that opens unchecked keeps 2.
    if (alwaysPlayAgainBefore && !fields_.alwaysPlayAgain) fields_.playTime = kNoPlayTimeLimit;
}

}  // namespace vardel
