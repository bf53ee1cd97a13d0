#pragma once
// Port: INI-format settings files ("[SECTION]" then "key=value" lines). Sections and
// keys compare case-insensitively. Paths are full paths. Adapters without the system's
// private-profile functions read and write the format with IniDocument
// (platform/ini_document.h).

#include <optional>
#include <string>

namespace vardel {

class SettingsFile {
public:
    virtual ~SettingsFile() = default;
    // The folder of the running executable, with a trailing separator; Quorin.ini is
    // there. (The Linux program, installed, names its settings folder instead.)
    virtual std::string ExecutableDirectory() const = 0;
    // The folder of the program's own files (the settings file among them), with a
    // trailing separator: the executable's folder unless the adapter chose another
    // (ChooseOwnFilesFolder, platform/program_folders.h).
    virtual std::string OwnFilesDirectory() const { return ExecutableDirectory(); }
    // The value's text, or nothing when the file, section or key is missing.
    virtual std::optional<std::string> ReadString(const std::string& path, const std::string& section,
                                                  const std::string& key) const = 0;
    // Writes one value, keeping every other line of the file. False when it could not be saved.
    virtual bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                             const std::string& value) = 0;

    // Several writes that land together go to a copy beside the file, which then takes the
    // file's place in one step, so the file is never seen half-written.
    // Makes `copy` the file at `path` byte for byte, replacing any file of that name; when
    // `path` does not exist, `copy` does not either afterwards. False when it could not.
    virtual bool CopyForWriting(const std::string& path, const std::string& copy) = 0;
    // Puts `copy` in the place of `path` in one step; `copy` is gone afterwards. False when
    // it could not, and `path` is then unchanged.
    virtual bool CommitCopy(const std::string& copy, const std::string& path) = 0;
    // Deletes `copy`; harmless when it does not exist.
    virtual void DiscardCopy(const std::string& copy) = 0;
};

}  // namespace vardel
