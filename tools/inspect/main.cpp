// vardel-inspect: shows what Vardel makes of its inputs, for users and bug reports.
//   vardel-inspect --settings FILE   the settings as loaded from FILE, as JSON
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>

#include "inspect_settings.h"

#ifdef _WIN32
#include "platform/win32/settings_file_win.h"
using PlatformSettingsFile = vardel::win32::Win32SettingsFile;
#else
#include "platform/files/file_settings_file.h"
using PlatformSettingsFile = vardel::files::FileSettingsFile;
#endif

int main(int argc, char** argv) {
    CLI::App app{"vardel-inspect: what Vardel makes of a settings file"};
    std::string settingsPath;
    app.add_option("--settings", settingsPath, "Load FILE as the settings file and print the values as JSON")
        ->required();
    CLI11_PARSE(app, argc, argv);

    // The private-profile functions want a full path; a relative one names a file
    // beside the system folder instead.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(settingsPath, error);
    PlatformSettingsFile file;
    std::cout << vardel::inspect::SettingsJson(file, error ? settingsPath : full.string()) << '\n';
    return 0;
}
