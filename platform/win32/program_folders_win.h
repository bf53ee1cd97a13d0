#pragma once
// The program's folders on Windows: its own (GetModuleFileNameW) and the user's
// %LOCALAPPDATA%\Vardel (SHGetKnownFolderPath), both by their UTF-16 names.

#include "platform/program_folders.h"

namespace vardel::win32 {

// The running executable's folder, with a trailing separator; empty when it cannot be read.
std::string ExecutableFolder();

class Win32ProgramFolders final : public ProgramFolders {
public:
    std::string ProgramFolder() const override { return ExecutableFolder(); }
    std::optional<std::string> UserFolder() const override;
    // Makes a file of a name no other process uses, deleted as it is closed.
    bool CanWriteIn(const std::string& folder) const override;
};

// The folder of the program's own files, chosen once per process start.
const OwnFilesFolder& ChosenOwnFilesFolder();

}  // namespace vardel::win32
