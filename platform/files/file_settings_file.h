#pragma once
// Settings files on disk for systems without private-profile functions: the INI text is
// read whole for each value and rewritten whole for each write, as the private-profile
// functions do.

#include <string>
#include <utility>

#include "platform/settings_file.h"

namespace vardel::files {

class FileSettingsFile final : public SettingsFile {
public:
    // ExecutableDirectory(): the running executable's folder.
    FileSettingsFile() = default;
    // ExecutableDirectory(): `folder` (with a trailing '/'), for a program that keeps its
    // settings elsewhere than beside itself.
    explicit FileSettingsFile(std::string folder) : folder_(std::move(folder)) {}

    std::string ExecutableDirectory() const override;
    std::optional<std::string> ReadString(const std::string& path, const std::string& section,
                                          const std::string& key) const override;
    bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) override;
    bool CopyForWriting(const std::string& path, const std::string& copy) override;
    bool CommitCopy(const std::string& copy, const std::string& path) override;
    void DiscardCopy(const std::string& copy) override;

private:
    std::string folder_;
};

}  // namespace vardel::files
