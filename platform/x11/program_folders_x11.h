#pragma once
// Where the Linux program keeps its files. A copy with its `reference-bitmaps` folder
// beside it, in a folder its user may write (a build, or a folder made by hand), keeps
// everything beside itself. An installed one (its reference bitmaps in share/vardel of
// its prefix: /usr/share/vardel for /usr/bin/vardel), or one in a folder it may not
// write, follows the XDG base directories: Quorin.ini and the player's `bitmaps`
// replacements in $XDG_CONFIG_HOME/vardel (~/.config/vardel when the variable is unset,
// empty or not an absolute path), Vardel.log and the diagnostics folders in
// $XDG_STATE_HOME/vardel (~/.local/state/vardel). The layout decides, not the
// permissions alone: root may write /usr/bin, and must not find Quorin.ini there.
// Portable on purpose: the decision is a function of the facts, which the caller reads.

#include <functional>
#include <string>

namespace vardel::x11 {

inline constexpr char kBitmapFolder[] = "reference-bitmaps";

struct ProgramFolders {
    std::string settings;          // Quorin.ini and `bitmaps`, with a trailing '/'
    std::string state;             // Vardel.log and the diagnostics folders, with a trailing '/'
    std::string referenceBitmaps;  // <id>.bmp
    bool besideProgram = false;    // settings and state are the executable's folder
};

struct FolderFacts {
    std::string executableFolder;  // with a trailing '/'
    bool executableFolderWritable = false;
    bool referenceBitmapsBeside = false;  // executableFolder/reference-bitmaps is a folder
    // An environment variable's value, or null when unset.
    std::function<const char*(const char*)> environment;
};

ProgramFolders ChooseProgramFolders(const FolderFacts& facts);

// The facts of this process (its executable, the file system, the environment), the
// choice made, and the settings and state folders created when missing (owner only, as
// the XDG directories are to be). A folder that cannot be made leaves the settings at
// their defaults and no log, as a missing folder beside the program does.
ProgramFolders ThisProgramFolders();

}  // namespace vardel::x11
