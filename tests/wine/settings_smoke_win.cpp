// Windows test of the settings store on the platform's private-profile functions: the
// file sits beside the .exe, values round-trip, foreign lines stay, and a write that
// cannot be saved is reported. Exit status 0 when every check passed.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "check_win.h"
#include "platform/win32/settings_file_win.h"
#include "settings/settings.h"

namespace {

using namespace vardel;
using wine_test::Check;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main() {
    win32::Win32SettingsFile file;
    CConfig config(file);
    const std::string expectedPath = file.ExecutableDirectory() + "Quorin.ini";
    std::printf("   settings file %s\n", config.path.c_str());
    Check(config.path == expectedPath && expectedPath.find('\\') != std::string::npos, "Quorin.ini beside the .exe");
    DeleteFileA(config.path.c_str());

    {
        std::ofstream seed(config.path, std::ios::binary);
        seed << "; written by hand\r\n[SPEED]\r\nPlaySpeed:=-3\r\n[OTHER]\r\nkeep=me\r\n";
    }
    LoadSettings(file);
    Check(PlaySpeed == 2 && AlwaysHint && AlwaysOnTop && AlwaysPlayAgain && PlayTime == 6 && !adventure &&
              SoundFile == "Quorin.wav",
          "defaults, and speed -3 replaced by 2");

    PlaySpeed = 7, AlwaysHint = false, MinimizeToTray = true, AlwaysOnTop = false, AlwaysPlayAgain = false;
    PlayTime = 2, PlaySoundOnStart2 = true, SoundFile = "sounds\\go.wav", adventure = true;
    Check(SaveSettings(config), "every value saved");
    LoadSettings(file);
    Check(PlaySpeed == 7 && !AlwaysHint && MinimizeToTray && !AlwaysOnTop && PlayTime == 2 && PlaySoundOnStart2 &&
              SoundFile == "sounds\\go.wav" && adventure,
          "values read back");
    Check(AlwaysPlayAgain, "a play-time limit loads 'always play again' on");

    const std::string text = ReadFile(config.path);
    Check(text.find("; written by hand") != std::string::npos && text.find("keep=me") != std::string::npos,
          "foreign lines kept");
    Check(text.find("PlaySpeed:=7") != std::string::npos && text.find("adventure=1") != std::string::npos,
          "keys with and without the colon");

    CConfig unwritable(file, file.ExecutableDirectory() + "no-such-folder\\Quorin.ini");
    Check(!unwritable.SetInt("SPEED", "PlaySpeed:", 3), "a write that cannot be saved is reported");

    DeleteFileA(config.path.c_str());
    return wine_test::Finish("settings smoke");
}
