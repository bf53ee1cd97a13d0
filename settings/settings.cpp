/*
 * Moves the settings between the file and the process-wide userSettings, and turns a sound file
 * name into a full path. Loading overwrites the values in place and then corrects them, so the
 * corrections must stay after the reads. Saving works from the set it is given and leaves
 * userSettings alone.
 */
#include "settings/settings.h"

namespace vardel {

SettingsValues userSettings;

using namespace settings_keys;

void LoadSettings(SettingsFile& file) { LoadSettings(CConfig(file)); }

void LoadSettings(const CConfig& config) {
    // The default covers a missing or empty value. Text without digits, such as "abc", reads as 0,
    // which the range check below turns into 2.
    userSettings.playSpeed = config.GetInt(kSpeedSection, kPlaySpeed, kDefaultPlaySpeed);
    userSettings.alwaysHint = config.GetInt(kGeneralSection, kAlwaysHint, 1) != 0;
    userSettings.minimizeToTray = config.GetInt(kGeneralSection, kMinimizeToTray, 0) != 0;
    userSettings.alwaysOnTop = config.GetInt(kGeneralSection, kAlwaysOnTop, 1) != 0;
    userSettings.alwaysPlayAgain = config.GetInt(kAutoPlaySection, kAlwaysPlayAgain, 1) != 0;
    // Kept as read, even outside the list; OptionsForm shows such a value as no selection.
    userSettings.playTime = config.GetInt(kAutoPlaySection, kPlayTime, kNoPlayTimeLimit);
    userSettings.playSoundOnStart2 = config.GetInt(kSoundSection, kPlaySoundOnStart2, 0) != 0;
    userSettings.soundFile = config.GetString(kSoundSection, kSoundFile, kDefaultSoundFile);
    userSettings.adventure = config.GetInt(kGameSection, kAdventure, 0) != 0;
    if (userSettings.playSpeed < 1 || userSettings.playSpeed > 10) userSettings.playSpeed = kDefaultPlaySpeed;
    // A time limit ends auto-play on its own; the games in between must go on.
    if (userSettings.playTime < kNoPlayTimeLimit && !userSettings.alwaysPlayAgain) userSettings.alwaysPlayAgain = true;
}

bool SaveSettings(CConfig& config, const SettingsValues& values) {
    // The chain stops at the first write that fails, and its false makes WriteTogether discard the
    // copy. The writes must go to `copy`: the file itself is replaced by it at the end.
    return config.WriteTogether([&values](CConfig& copy) {
        return copy.SetInt(kSpeedSection, kPlaySpeed, values.playSpeed) &&
               copy.SetInt(kGeneralSection, kAlwaysHint, values.alwaysHint ? 1 : 0) &&
               copy.SetInt(kGeneralSection, kMinimizeToTray, values.minimizeToTray ? 1 : 0) &&
               copy.SetInt(kGeneralSection, kAlwaysOnTop, values.alwaysOnTop ? 1 : 0) &&
               copy.SetInt(kAutoPlaySection, kAlwaysPlayAgain, values.alwaysPlayAgain ? 1 : 0) &&
               copy.SetInt(kAutoPlaySection, kPlayTime, values.playTime) &&
               copy.SetInt(kSoundSection, kPlaySoundOnStart2, values.playSoundOnStart2 ? 1 : 0) &&
               copy.SetString(kSoundSection, kSoundFile, values.soundFile) &&
               copy.SetInt(kGameSection, kAdventure, values.adventure ? 1 : 0);
    });
}

bool SaveSettings(CConfig& config) { return SaveSettings(config, userSettings); }

namespace {

// The search restarts at the front after each replacement, so a run of three backslashes shrinks
// to one when pairs become singles. `to` must not contain `from`, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
}

// A Windows path taken apart as the runtime's path splitting does: "C:", "\dir\",
// "name", ".ext". Both slash kinds end a folder.
struct PathParts {
    std::string drive, directory, name, extension;
};

PathParts SplitPath(const std::string& path) {
    PathParts parts;
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':' &&
        ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
        parts.drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    // The folder is cut off before the dot is looked for, so "\my.dir\tune" gives the name "tune"
    // and no extension.
    const size_t slash = rest.find_last_of("\\/");
    if (slash != std::string::npos) {
        parts.directory = rest.substr(0, slash + 1);
        rest.erase(0, slash + 1);
    }
    const size_t dot = rest.find_last_of('.');
    parts.name = dot == std::string::npos ? rest : rest.substr(0, dot);
    parts.extension = dot == std::string::npos ? std::string{} : rest.substr(dot);
    return parts;
}

}  // namespace

// With "C:/Games/Vardel", the name "\snd\a.wav" becomes "C:\Games\Vardel\snd\a.wav". A name such
// as "D:a.wav" has a drive and comes back unchanged.
std::string ResolveSoundPath(const std::string& executableDirectory, const std::string& name) {
    const PathParts file = SplitPath(name);
    if (!file.drive.empty()) return name;

    std::string base = executableDirectory;
    ReplaceAll(base, "/", "\\");
    // Without a closing backslash SplitPath would take the last folder for a file name, and the
    // result would lose it. The next step removes the double one when the folder already ended
    // with a slash.
    base += "\\";
    ReplaceAll(base, "\\\\", "\\");
    const PathParts folder = SplitPath(base);

    // The name's folder continues the executable's folder, which ends with a backslash.
    std::string directory = file.directory;
    while (!directory.empty() && (directory.front() == '\\' || directory.front() == '/')) directory.erase(0, 1);
    return folder.drive + folder.directory + directory + file.name + file.extension;
}

}  // namespace vardel
