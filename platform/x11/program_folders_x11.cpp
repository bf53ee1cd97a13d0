/*
 * Decides where the reference bitmaps are found and where settings and state are kept.
 * ThisProgramFolders gathers the facts from the running system, ChooseProgramFolders decides from
 * those facts alone, and the first then creates the folders unless they are the program's own.
 */
#include "platform/x11/program_folders_x11.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vardel::x11 {
namespace {

constexpr char kFolderName[] = "vardel/";

// $variable when absolute (the base directory specification ignores relative values),
// else $HOME/fallback.
std::string BaseFolder(const FolderFacts& facts, const char* variable, const char* fallback) {
    const char* value = facts.environment(variable);
    // With XDG_CONFIG_HOME=/data/cfg the settings go to /data/cfg/vardel/; unset, with
    // HOME=/home/u, to /home/u/.config/vardel/.
    if (value != nullptr && value[0] == '/') return std::string(value) + "/";
    const char* home = facts.environment("HOME");
    return std::string(home != nullptr ? home : "") + "/" + fallback + "/";
}

}  // namespace

ProgramFolders ChooseProgramFolders(const FolderFacts& facts) {
    ProgramFolders folders;
    folders.referenceBitmaps = facts.referenceBitmapsBeside
                                   ? facts.executableFolder + kBitmapFolder
                                   : facts.executableFolder + "../share/vardel";
    // Both facts are needed: a writable folder without the bitmaps still gets the per-user
    // folders.
    if (facts.executableFolderWritable && facts.referenceBitmapsBeside) {
        folders.settings = folders.state = facts.executableFolder;
        folders.besideProgram = true;
    } else {
        folders.settings = BaseFolder(facts, "XDG_CONFIG_HOME", ".config") + kFolderName;
        folders.state = BaseFolder(facts, "XDG_STATE_HOME", ".local/state") + kFolderName;
    }
    return folders;
}

ProgramFolders ThisProgramFolders() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // The file name only fills the last place, which parent_path removes.
    if (error) executable = std::filesystem::current_path(error) / "vardel";
    FolderFacts facts;
    // The final slash matters, since names are appended to this string directly.
    facts.executableFolder = executable.parent_path().string() + "/";
    facts.executableFolderWritable = ::access(facts.executableFolder.c_str(), W_OK) == 0;
    facts.referenceBitmapsBeside = std::filesystem::is_directory(facts.executableFolder + kBitmapFolder, error);
    facts.environment = [](const char* name) { return std::getenv(name); };
    ProgramFolders folders = ChooseProgramFolders(facts);
    if (!folders.besideProgram) {
        for (const std::string& folder : {folders.settings, folders.state}) {
            std::filesystem::create_directories(folder, error);
            // Sets owner-only access on an existing folder too. Errors are not reported, so the
            // paths returned may not exist.
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
        }
    }
    return folders;
}

}  // namespace vardel::x11
