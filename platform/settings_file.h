#pragma once
// Port: INI-format settings files ("[SECTION]" then "key=value" lines). Sections and
// keys compare case-insensitively. Paths are full paths.

#include <optional>
#include <string>

namespace vardel {

class SettingsFile {
public:
    virtual ~SettingsFile() = default;
    // The folder of the running executable, with a trailing separator.
    virtual std::string ExecutableDirectory() const = 0;
    // The value's text, or nothing when the file, section or key is missing.
    virtual std::optional<std::string> ReadString(const std::string& path, const std::string& section,
                                                  const std::string& key) const = 0;
    // Writes one value, keeping every other line of the file. False when it could not be saved.
    virtual bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                             const std::string& value) = 0;
};

}  // namespace vardel
