// vardel-inspect: shows what Vardel makes of its inputs, for users and bug reports.
//   vardel-inspect FILE [--seed N] [--templates DIR]
//                                    a picture of one game window: location, screen
//                                    state, records, end-screen numbers; DIR's <id>.bmp
//                                    files replace the reference bitmaps as the
//                                    program's bitmaps/ folder does (refusals on
//                                    standard error)
//   vardel-inspect --live [--seed N] the same for the window the program would pick now
//                                    (Windows only)
//   vardel-inspect --settings FILE   the settings as loaded from FILE
// Prints one JSON object. Exit status: 0 located (or settings read), 1 not located,
// 2 the file cannot be read or a usage error (one line on standard error).
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "inspect_screen.h"
#include "inspect_settings.h"
#include "platform/files/file_template_source.h"
#include "platform/files/image_file.h"
#include "platform/files/template_replacements.h"
#include "tools/cli/cli_convention.h"
#include "tools/cli/reference_bitmaps.h"
#include "ui/skin_panel.h"

#ifdef _WIN32
#include "platform/win32/win32_platform.h"
using PlatformSettingsFile = vardel::win32::Win32SettingsFile;
constexpr bool kLiveOffered = true;
#else
#include "platform/files/file_settings_file.h"
using PlatformSettingsFile = vardel::files::FileSettingsFile;
constexpr bool kLiveOffered = false;
#endif
constexpr char kTemplatesHelp[] = "Folder of <id>.bmp files that replace the built-in reference bitmaps";

namespace {

constexpr int kLocatedOrRead = 0;
constexpr int kNotLocated = 1;
constexpr int kCannotRead = vardel::cli::kUsageError;  // one status for every input that cannot serve

int PrintSettings(const std::string& path) {
    // The private-profile functions want a full path; a relative one names a file
    // beside the system folder instead.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    PlatformSettingsFile file;
    std::cout << vardel::inspect::SettingsJson(file, error ? path : full.string()) << '\n';
    return kLocatedOrRead;
}

int PrintPicture(const std::string& path, uint32_t seed, const std::string& replacementFolder) {
    std::string error;
    const std::optional<vardel::CxImage> picture = vardel::files::ReadImageFile(path, error);
    if (!picture) {
        std::cerr << "vardel-inspect: cannot read " << path << ": " << error << '\n';
        return kCannotRead;
    }
    const std::unique_ptr<vardel::TemplateSource> builtIn = vardel::cli::ReferenceBitmaps();
    vardel::files::TemplateReplacements replacements =
        vardel::files::ReadTemplateReplacements(replacementFolder, *builtIn, vardel::PanelBitmapIds());
    for (const auto& refused : replacements.refused) {
        std::cerr << "vardel-inspect: " << (refused.file.empty() ? replacementFolder : refused.file) << " refused: " << refused.reason << '\n';
    }
    vardel::files::ReplacedTemplateSource templates(*builtIn, std::move(replacements.images),
                                                    std::move(replacements.letters));
    const auto report = vardel::inspect::InspectPicture(*picture, templates, seed);
    std::cout << report.json << '\n';
    return report.located ? kLocatedOrRead : kNotLocated;
}

#ifdef _WIN32
int PrintLive(uint32_t seed) {
    vardel::win32::Win32Platform platform;
    platform.random.Seed(seed);
    vardel::GameScreen screen(platform.ports);
    const auto report = vardel::inspect::InspectScreen(screen);
    std::cout << report.json << '\n';
    return report.located ? kLocatedOrRead : kNotLocated;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"vardel-inspect: what Vardel makes of a game picture, the live game window, or a settings file",
                 "vardel-inspect"};
    std::string picturePath;
    std::string settingsPath;
    uint32_t seed = 1;
    std::string templateFolder;
    bool live = false;
    app.add_option("FILE", picturePath, "A 24- or 32-bit BMP (or PNG) of one game window")->type_name("");
    app.add_option("--seed", seed, "Seed of the random choices (default 1)")->type_name("N");
    app.add_option("--templates", templateFolder, kTemplatesHelp)->type_name("DIR");
    app.add_option("--settings", settingsPath, "Load FILE as the settings file and print the values")->type_name("FILE");
    CLI::Option* liveFlag = app.add_flag("--live", live, "Inspect the game window the program would pick now");
    // Elsewhere --live is left out of the help, and given, it says it works only on Windows.
    if (!kLiveOffered) liveFlag->group("");
    vardel::cli::DescribeExitStatus(app, {{kLocatedOrRead, "the game was located, or the settings were read"},
                                          {kNotLocated, "the game was not located"},
                                          {kCannotRead, "the file cannot be read, or a usage error"}});
    if (const std::optional<int> status = vardel::cli::ParseCommandLine(app, argc, argv)) return *status;

    if (live && !kLiveOffered) return vardel::cli::UsageError(app, "--live works only on Windows");
    if (!picturePath.empty() + live + !settingsPath.empty() > 1) {
        return vardel::cli::UsageError(app, "give only one of FILE, --live and --settings");
    }
    if (!settingsPath.empty()) return PrintSettings(settingsPath);
#ifdef _WIN32
    if (live) return PrintLive(seed);
#endif
    if (picturePath.empty()) {
        return vardel::cli::UsageError(app, kLiveOffered ? "give a picture FILE, --live or --settings FILE"
                                                         : "give a picture FILE or --settings FILE");
    }
    if (!templateFolder.empty()) {
        if (const auto problem = vardel::files::TemplateFolderProblem(templateFolder)) {
            return vardel::cli::UsageError(app, "--templates " + templateFolder + ": " + *problem);
        }
    }
    return PrintPicture(picturePath, seed, templateFolder);
}
