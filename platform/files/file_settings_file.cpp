/*
 * Reads and writes single INI values by parsing the whole file each time; nothing is cached
 * between calls, so edits made outside are seen at the next read. WriteString rewrites its file in
 * place. For a replacement in one step, CopyForWriting comes first, then WriteString on the copy,
 * then CommitCopy, or DiscardCopy to give up.
 */
#include "platform/files/file_settings_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/files/settings_text.h"
#include "platform/ini_document.h"

namespace vardel::files {
namespace {

// Nothing means the file could not be opened; an empty file still gives a decoded, empty text.
// Binary mode hands the decoder the bytes unchanged.
std::optional<SettingsText> ReadSettingsText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return DecodeSettingsText(bytes.str());
}

}  // namespace

std::string FileSettingsFile::ExecutableDirectory() const {
    if (!folder_.empty()) return folder_;
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // The name joined here is only a placeholder that parent_path() strips again, leaving the
    // current folder.
    if (error) executable = std::filesystem::current_path(error) / "vardel";
    return executable.parent_path().string() + "/";
}

std::optional<std::string> FileSettingsFile::ReadString(const std::string& path, const std::string& section,
                                                        const std::string& key) const {
    const std::optional<SettingsText> file = ReadSettingsText(path);
    if (!file) return std::nullopt;
    return IniDocument::Parse(file->text).Get(section, key);
}

bool FileSettingsFile::WriteString(const std::string& path, const std::string& section, const std::string& key,
                                   const std::string& value) {
    // The encoding found on reading is used again for writing; a file that does not exist starts
    // from a default SettingsText.
    const SettingsText file = ReadSettingsText(path).value_or(SettingsText{});
    IniDocument document = IniDocument::Parse(file.text);
    document.Set(section, key, value);
    const std::string text = EncodeSettingsText(document.Text(), file.encoding);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered bytes, so the stream's state is tested only afterwards.
    out.close();
    return static_cast<bool>(out);
}

bool FileSettingsFile::CopyForWriting(const std::string& path, const std::string& copy) {
    std::error_code error;
    // With no original, a leftover copy is removed so that its old values cannot be committed.
    // Removing a copy that is not there is no error, so this still succeeds.
    if (!std::filesystem::exists(path, error)) {
        std::filesystem::remove(copy, error);
        return !error;
    }
    // The copy is made afresh and writable by its owner: copy_file gives it the file's
    // permissions, and a read-only file would give a copy no write reaches.
    std::filesystem::remove(copy, error);
    if (!std::filesystem::copy_file(path, copy, error) || error) return false;
    std::filesystem::permissions(copy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, error);
    return !error;
}

bool FileSettingsFile::CommitCopy(const std::string& copy, const std::string& path) {
    // rename() replaces the name in one step.
    std::error_code error;
    // Both names must lie on the same file system, or rename fails.
    std::filesystem::rename(copy, path, error);
    return !error;
}

void FileSettingsFile::DiscardCopy(const std::string& copy) {
    std::error_code error;
    std::filesystem::remove(copy, error);
}

}  // namespace vardel::files
