#pragma once
// Port: the folders the program may keep its own files in (settings, log, diagnostics).
// Folders are UTF-8 text with a trailing separator.

#include <optional>
#include <string>

namespace vardel {

class ProgramFolders {
public:
    virtual ~ProgramFolders() = default;
    // The running program's folder.
    virtual std::string ProgramFolder() const = 0;
    // The user's own folder for the program's files, made when missing; nothing when the
    // system names none or it cannot be made.
    virtual std::optional<std::string> UserFolder() const = 0;
    // Whether a file can be made in `folder` now.
    virtual bool CanWriteIn(const std::string& folder) const = 0;
};

// Where the program's own files go, and whether that is the program's folder.
struct OwnFilesFolder {
    std::string path;
    bool besideProgram = true;
    bool operator==(const OwnFilesFolder&) const = default;
};

// Beside the program while it may write there (a program unzipped where its user keeps
// files); else the user's own folder (one unzipped into a protected folder). When neither
// takes a file, beside the program, where each failing save says so.
OwnFilesFolder ChooseOwnFilesFolder(const ProgramFolders& folders);

}  // namespace vardel
