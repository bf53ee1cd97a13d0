// vardel-inspect: shows what Vardel makes of its inputs, for users and bug reports.
//   vardel-inspect FILE [--seed N]   a picture of one game window: location,
//                                    screen state, records, end-screen numbers
//   vardel-inspect --live            the same for the window the program would pick now
//                                    (Windows only)
//   vardel-inspect --settings FILE   the settings as loaded from FILE
// Prints one JSON object. Exit status: 0 located (or settings read), 1 not located,
// 2 the file cannot be read.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "inspect_screen.h"
#include "inspect_settings.h"
#include "platform/files/image_file.h"

#ifdef _WIN32
#include "platform/win32/win32_platform.h"
using PlatformSettingsFile = vardel::win32::Win32SettingsFile;
using PlatformTemplates = vardel::win32::Win32TemplateSource;
#else
#include "platform/files/file_settings_file.h"
#include "platform/files/file_template_source.h"
using PlatformSettingsFile = vardel::files::FileSettingsFile;
#endif

namespace {

int PrintSettings(const std::string& path) {
    // The private-profile functions want a full path; a relative one names a file
    // beside the system folder instead.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    PlatformSettingsFile file;
    std::cout << vardel::inspect::SettingsJson(file, error ? path : full.string()) << '\n';
    return 0;
}

int PrintPicture(const std::string& path, uint32_t seed, const std::string& templateFolder) {
    std::string error;
    const std::optional<vardel::CxImage> picture = vardel::files::ReadImageFile(path, error);
    if (!picture) {
        std::cerr << "cannot read " << path << ": " << error << '\n';
        return 2;
    }
#ifdef _WIN32
    (void)templateFolder;
    PlatformTemplates templates;
#else
    vardel::files::FileTemplateSource templates(templateFolder);
#endif
    const auto report = vardel::inspect::InspectPicture(*picture, templates, seed);
    std::cout << report.json << '\n';
    return report.located ? 0 : 1;
}

#ifdef _WIN32
int PrintLive(uint32_t seed) {
    vardel::win32::Win32Platform platform;
    platform.random.Seed(seed);
    vardel::GameScreen screen(platform.ports);
    const auto report = vardel::inspect::InspectScreen(screen);
    std::cout << report.json << '\n';
    return report.located ? 0 : 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"vardel-inspect: what Vardel makes of a game picture, the live game window, or a settings file"};
    // A path such as /home/me/shot.bmp (Wine hands those over) is a file, not a /option.
    app.allow_windows_style_options(false);
    std::string picturePath;
    std::string settingsPath;
    uint32_t seed = 1;
    std::string templateFolder = VARDEL_TEMPLATE_FOLDER;
    app.add_option("FILE", picturePath, "A 24- or 32-bit BMP (or PNG) of one game window");
    app.add_option("--seed", seed, "Seed of the random choices");
    app.add_option("--templates", templateFolder, "Folder of the reference bitmaps (<id>.bmp)");
    app.add_option("--settings", settingsPath, "Load FILE as the settings file and print the values");
#ifdef _WIN32
    bool live = false;
    app.add_flag("--live", live, "Inspect the game window the program would pick now");
#endif
    CLI11_PARSE(app, argc, argv);

    if (!settingsPath.empty()) return PrintSettings(settingsPath);
#ifdef _WIN32
    if (live) return PrintLive(seed);
#endif
    if (picturePath.empty()) {
        std::cerr << app.help();
        return 2;
    }
    return PrintPicture(picturePath, seed, templateFolder);
}
