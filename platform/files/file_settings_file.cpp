#include "platform/files/file_settings_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "settings/ini_document.h"

namespace vardel::files {
namespace {

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string FileSettingsFile::ExecutableDirectory() const {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) executable = std::filesystem::current_path(error) / "vardel";
    return executable.parent_path().string() + "/";
}

std::optional<std::string> FileSettingsFile::ReadString(const std::string& path, const std::string& section,
                                                        const std::string& key) const {
    const auto text = ReadWholeFile(path);
    if (!text) return std::nullopt;
    return IniDocument::Parse(*text).Get(section, key);
}

bool FileSettingsFile::WriteString(const std::string& path, const std::string& section, const std::string& key,
                                   const std::string& value) {
    IniDocument document = IniDocument::Parse(ReadWholeFile(path).value_or(std::string{}));
    document.Set(section, key, value);
    const std::string text = document.Text();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}

bool FileSettingsFile::CopyForWriting(const std::string& path, const std::string& copy) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        std::filesystem::remove(copy, error);
        return !error;
    }
    return std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, error) && !error;
}

bool FileSettingsFile::CommitCopy(const std::string& copy, const std::string& path) {
    // rename() replaces the name in one step.
    std::error_code error;
    std::filesystem::rename(copy, path, error);
    return !error;
}

void FileSettingsFile::DiscardCopy(const std::string& copy) {
    std::error_code error;
    std::filesystem::remove(copy, error);
}

}  // namespace vardel::files
