/*
 * Reads and writes single settings, and replaces a file through a copy: CopyForWriting prepares
 * it, WriteString edits it, then CommitCopy moves it into place or DiscardCopy drops it.
 */
#pragma once
// Settings files through the private-profile functions, on full paths.

#include "platform/settings_file.h"

namespace vardel::win32 {

class Win32SettingsFile final : public SettingsFile {
public:
    std::string ExecutableDirectory() const override;
    // ChosenOwnFilesFolder (platform/win32/program_folders_win.h).
    std::string OwnFilesDirectory() const override;
    std::optional<std::string> ReadString(const std::string& path, const std::string& section,
                                          const std::string& key) const override;
    bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) override;
    // Also true when path does not exist: any old copy is deleted, so writing starts afresh.
    bool CopyForWriting(const std::string& path, const std::string& copy) override;
    bool CommitCopy(const std::string& copy, const std::string& path) override;
    void DiscardCopy(const std::string& copy) override;
};

}  // namespace vardel::win32
