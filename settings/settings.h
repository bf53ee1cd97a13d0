#pragma once
// The user's settings: process-wide values, read directly by the parts that use them.
// UI thread only.

#include <string>

#include "platform/settings_file.h"
#include "settings/config.h"

namespace vardel {

// Where each value lives in the file. Every key but "adventure" ends with a colon.
namespace settings_keys {
inline constexpr char kSpeedSection[] = "SPEED";
inline constexpr char kGeneralSection[] = "GENERAL";
inline constexpr char kAutoPlaySection[] = "AUTO-PLAY";
inline constexpr char kSoundSection[] = "SOUND";
inline constexpr char kGameSection[] = "GAME";
inline constexpr char kPlaySpeed[] = "PlaySpeed:";
inline constexpr char kAlwaysHint[] = "AlwaysHint:";
inline constexpr char kMinimizeToTray[] = "MinimizeToTray:";
inline constexpr char kAlwaysOnTop[] = "AlwaysOnTop:";
inline constexpr char kAlwaysPlayAgain[] = "AlwaysPlayAgain:";
inline constexpr char kPlayTime[] = "PlayTime:";
inline constexpr char kPlaySoundOnStart2[] = "PlaySoundOnStart2:";
inline constexpr char kSoundFile[] = "SoundFile:";
inline constexpr char kAdventure[] = "adventure";
}  // namespace settings_keys

inline constexpr int kDefaultPlaySpeed = 2;
inline constexpr int kNoPlayTimeLimit = 6;
inline constexpr char kDefaultSoundFile[] = "Quorin.wav";

// One full set of the values, as the options dialog edits them and the file holds them.
struct SettingsValues {
    int playSpeed = kDefaultPlaySpeed;
    bool alwaysHint = true;
    bool minimizeToTray = false;
    bool alwaysOnTop = true;
    bool alwaysPlayAgain = true;
    int playTime = kNoPlayTimeLimit;
    bool playSoundOnStart2 = false;
    std::string soundFile = kDefaultSoundFile;
    bool adventure = false;
    friend bool operator==(const SettingsValues&, const SettingsValues&) = default;
};
// The process-wide values; they hold the defaults from program start and are replaced by
// every LoadSettings; the main cycle also sets alwaysPlayAgain, in memory only.
extern SettingsValues userSettings;

// Fills userSettings from the settings file beside the executable (or `config`'s file),
// with the defaults for what is missing, then validates the speed and makes a play-time
// limit imply "always play again".
void LoadSettings(SettingsFile& file);
void LoadSettings(const CConfig& config);

// Writes every value of `values`, in the file's order, one write each, into a copy of the
// file that then takes its place (CConfig::WriteTogether): the file ends wholly old or
// wholly new. False when the save failed.
bool SaveSettings(CConfig& config, const SettingsValues& values);
// The same with the process-wide values.
bool SaveSettings(CConfig& config);

// The full path of a sound file name: a name with a drive letter as it stands, anything
// else below the executable's folder. Windows path syntax, either slash.
std::string ResolveSoundPath(const std::string& executableDirectory, const std::string& name);

}  // namespace vardel
