#pragma once
// Settings files held in memory as INI text, read and written with the same rules as
// the files on disk. Writes to a path marked read-only fail, and so do a copy made to it
// and a copy put in its place.

#include <map>
#include <set>
#include <string>

#include "platform/settings_file.h"

namespace vardel::sim {

class SimSettings final : public SettingsFile {
public:
    explicit SimSettings(std::string executableDirectory = "C:\\Vardel\\")
        : executableDirectory_(std::move(executableDirectory)) {}

    void PutFile(const std::string& path, std::string text) { files_[path] = std::move(text); }
    // The file's text, or nothing when it does not exist.
    std::optional<std::string> FileText(const std::string& path) const;
    void MarkReadOnly(const std::string& path) { readOnly_.insert(path); }

    std::string ExecutableDirectory() const override { return executableDirectory_; }
    std::optional<std::string> ReadString(const std::string& path, const std::string& section,
                                          const std::string& key) const override;
    bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) override;
    bool CopyForWriting(const std::string& path, const std::string& copy) override;
    bool CommitCopy(const std::string& copy, const std::string& path) override;
    void DiscardCopy(const std::string& copy) override;

private:
    std::string executableDirectory_;
    std::map<std::string, std::string> files_;
    std::set<std::string> readOnly_;
};

}  // namespace vardel::sim
