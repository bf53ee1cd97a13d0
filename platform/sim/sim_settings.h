#pragma once
// Settings files held in memory as INI text, read and written with the same rules as
// the files on disk. A file carries the read-only and hidden marks of a Windows file: a
// read-only file takes no write and no file put in its place. CopyForWriting keeps the
// port's promise as the Windows adapter does: the copy has no marks, whatever the marks
// of the file or of a copy left behind.

#include <map>
#include <string>

#include "platform/settings_file.h"

namespace vardel::sim {

class SimSettings final : public SettingsFile {
public:
    explicit SimSettings(std::string executableDirectory = "C:\\Vardel\\")
        : executableDirectory_(std::move(executableDirectory)) {}

    void PutFile(const std::string& path, std::string text) { files_[path].text = std::move(text); }
    // The file's text, or nothing when it does not exist.
    std::optional<std::string> FileText(const std::string& path) const;
    struct Marks {
        bool readOnly = false;
        bool hidden = false;
        bool operator==(const Marks&) const = default;
    };
    // Set as the user would in the file's properties; an empty file when there is none.
    void SetMarks(const std::string& path, Marks marks);
    Marks MarksOf(const std::string& path) const;
    void MarkReadOnly(const std::string& path) { SetMarks(path, Marks{true, MarksOf(path).hidden}); }

    std::string ExecutableDirectory() const override { return executableDirectory_; }
    std::optional<std::string> ReadString(const std::string& path, const std::string& section,
                                          const std::string& key) const override;
    bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) override;
    bool CopyForWriting(const std::string& path, const std::string& copy) override;
    bool CommitCopy(const std::string& copy, const std::string& path) override;
    void DiscardCopy(const std::string& copy) override;

private:
    struct File {
        std::string text;
        Marks marks;
    };
    bool IsReadOnly(const std::string& path) const { return MarksOf(path).readOnly; }

    std::string executableDirectory_;
    std::map<std::string, File> files_;
};

}  // namespace vardel::sim
