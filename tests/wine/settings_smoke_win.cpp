// Windows test of the settings store on the platform's private-profile functions: the
// file sits beside the .exe, values round-trip, foreign lines stay, a write that cannot
// be saved is reported, and every value text of the shared table reads through CConfig
// as GetPrivateProfileIntA reads it. Exit status 0 when every check passed.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "check_win.h"
#include "platform/win32/settings_file_win.h"
#include "settings/settings.h"
#include "tests/settings/profile_int_cases.h"

namespace {

using namespace vardel;
using wine_test::Check;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes each value of the table as the only key of a file and reads it back with each
// default: GetPrivateProfileIntA must give the table's answer, and CConfig the same.
void CheckProfileIntTable(SettingsFile& file, const std::string& path) {
    int tableWrong = 0;
    int configWrong = 0;
    for (const test::ProfileIntCase& c : test::kProfileIntCases) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << "[S]\r\nk=" << c.value << "\r\n";
        }
        for (const int defaultValue : test::kProfileIntDefaults) {
            const int platform = static_cast<int>(GetPrivateProfileIntA("S", "k", defaultValue, path.c_str()));
            const int config = CConfig(file, path).GetInt("S", "k", defaultValue);
            const int table = c.expected.value_or(defaultValue);
            if (platform != table || config != platform) {
                std::printf("   value '%s', default %d: GetPrivateProfileIntA %d, table %d, CConfig %d\n", c.value,
                            defaultValue, platform, table, config);
            }
            tableWrong += platform != table ? 1 : 0;
            configWrong += config != platform ? 1 : 0;
        }
    }
    Check(tableWrong == 0, "the value table holds GetPrivateProfileIntA's answers");
    Check(configWrong == 0, "CConfig reads every value of the table as GetPrivateProfileIntA");
    DeleteFileA(path.c_str());
}

// Another program (an antivirus, a sync tool) holds the settings file open for a moment,
// sharing reads but not its deletion: a save made meanwhile waits for it and lands.
void CheckReplaceWaitsForAnotherProgram(CConfig& config) {
    const HANDLE held = CreateFileA(config.path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(held != INVALID_HANDLE_VALUE, "the settings file held by another program");
    const HANDLE releaser = CreateThread(
        nullptr, 0,
        [](LPVOID handle) -> DWORD {
            Sleep(300);
            CloseHandle(static_cast<HANDLE>(handle));
            return 0;
        },
        held, 0, nullptr);
    userSettings.playSpeed = 5;
    Check(SaveSettings(config), "a save while another program holds the file for 300 ms lands");
    WaitForSingleObject(releaser, INFINITE);
    CloseHandle(releaser);
    Check(ReadFile(config.path).find("PlaySpeed:=5") != std::string::npos, "the held file has the new value");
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
    Check(userSettings.playSpeed == 2 && userSettings.alwaysHint && userSettings.alwaysOnTop && userSettings.alwaysPlayAgain && userSettings.playTime == 6 && !userSettings.adventure &&
              userSettings.soundFile == "Quorin.wav",
          "defaults, and speed -3 replaced by 2");

    userSettings.playSpeed = 7, userSettings.alwaysHint = false, userSettings.minimizeToTray = true, userSettings.alwaysOnTop = false, userSettings.alwaysPlayAgain = false;
    userSettings.playTime = 2, userSettings.playSoundOnStart2 = true, userSettings.soundFile = "sounds\\go.wav", userSettings.adventure = true;
    Check(SaveSettings(config), "every value saved");
    LoadSettings(file);
    Check(userSettings.playSpeed == 7 && !userSettings.alwaysHint && userSettings.minimizeToTray && !userSettings.alwaysOnTop && userSettings.playTime == 2 && userSettings.playSoundOnStart2 &&
              userSettings.soundFile == "sounds\\go.wav" && userSettings.adventure,
          "values read back");
    Check(userSettings.alwaysPlayAgain, "a play-time limit loads 'always play again' on");

    const std::string text = ReadFile(config.path);
    Check(text.find("; written by hand") != std::string::npos && text.find("keep=me") != std::string::npos,
          "foreign lines kept");
    Check(text.find("PlaySpeed:=7") != std::string::npos && text.find("adventure=1") != std::string::npos,
          "keys with and without the colon");

    CheckReplaceWaitsForAnotherProgram(config);

    CConfig unwritable(file, file.ExecutableDirectory() + "no-such-folder\\Quorin.ini");
    Check(!unwritable.SetInt("SPEED", "PlaySpeed:", 3), "a write that cannot be saved is reported");

    DeleteFileA(config.path.c_str());
    CheckProfileIntTable(file, file.ExecutableDirectory() + "values.ini");
    return wine_test::Finish("settings smoke");
}
