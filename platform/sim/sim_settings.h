#pragma once
// Settings files held in memory: path -> section -> key -> value, sections and keys
// case-insensitive. Writes to a path marked read-only fail.

#include <map>
#include <set>
#include <string>

#include "platform/settings_file.h"

namespace vardel::sim {

class SimSettings final : public SettingsFile {
public:
    explicit SimSettings(std::string executableDirectory = "C:\\Vardel\\")
        : executableDirectory_(std::move(executableDirectory)) {}

    void MarkReadOnly(const std::string& path) { readOnly_.insert(path); }

    std::string ExecutableDirectory() const override { return executableDirectory_; }
    std::optional<std::string> ReadString(const std::string& path, const std::string& section,
                                          const std::string& key) const override;
    bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) override;

private:
    struct Caseless {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Section = std::map<std::string, std::string, Caseless>;
    using File = std::map<std::string, Section, Caseless>;

    std::string executableDirectory_;
    std::map<std::string, File> files_;
    std::set<std::string> readOnly_;
};

}  // namespace vardel::sim
