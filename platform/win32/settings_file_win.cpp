#include "platform/win32/settings_file_win.h"

#include <windows.h>

#include <vector>

#include "platform/win32/program_folders_win.h"
#include "platform/win32/wide_text_win.h"

namespace vardel::win32 {
namespace {

// Antivirus and sync tools open a newly written file for a moment: a replace refused for
// that is tried again for this long (the UI thread waits; a folder that is really not
// writable costs one such wait per save).
constexpr DWORD kReplaceRetryMs = 1000;
constexpr DWORD kReplaceRetryStepMs = 50;

}  // namespace

std::string Win32SettingsFile::ExecutableDirectory() const { return ExecutableFolder(); }

std::string Win32SettingsFile::OwnFilesDirectory() const { return ChosenOwnFilesFolder().path; }

std::optional<std::string> Win32SettingsFile::ReadString(const std::string& path, const std::string& section,
                                                         const std::string& key) const {
    // A default that no real value has tells a missing key from an empty one.
    static constexpr wchar_t kMissing[] = L"\x01vardel-missing\x01";
    const std::wstring widePath = Wide(path), wideSection = Wide(section), wideKey = Wide(key);
    std::vector<wchar_t> buffer(1024);
    for (;;) {
        const DWORD length = GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), kMissing, buffer.data(),
                                                      static_cast<DWORD>(buffer.size()), widePath.c_str());
        if (length + 1 < buffer.size()) {
            const std::wstring_view value(buffer.data(), length);
            if (value == kMissing) return std::nullopt;
            return Utf8(value);
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool Win32SettingsFile::WriteString(const std::string& path, const std::string& section, const std::string& key,
                                    const std::string& value) {
    return WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(value).c_str(), Wide(path).c_str()) !=
           FALSE;
}

namespace {

// CopyFile and DeleteFile refuse a read-only file, CopyFile a hidden one too.
bool ClearReadOnlyAndHidden(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    const DWORD cleared = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    return cleared == attributes || SetFileAttributesW(path.c_str(), cleared != 0 ? cleared : FILE_ATTRIBUTE_NORMAL) != FALSE;
}

}  // namespace

bool Win32SettingsFile::CopyForWriting(const std::string& path, const std::string& copy) {
    // A copy left behind by an earlier save that could not delete it must not block this one.
    const std::wstring wideCopy = Wide(copy);
    ClearReadOnlyAndHidden(wideCopy);
    if (CopyFileW(Wide(path).c_str(), wideCopy.c_str(), FALSE)) {
        // CopyFile gives the copy the file's attributes: the copy of a read-only file would
        // take no write.
        return ClearReadOnlyAndHidden(wideCopy);
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return false;
    return DeleteFileW(wideCopy.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool Win32SettingsFile::CommitCopy(const std::string& copy, const std::string& path) {
    // The private-profile functions may hold the copy's text in a cache: null section,
    // key and value write it out.
    const std::wstring wideCopy = Wide(copy), widePath = Wide(path);
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, wideCopy.c_str());
    const DWORD start = GetTickCount();
    for (;;) {
        if (MoveFileExW(wideCopy.c_str(), widePath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = GetLastError();
        const bool heldByAnother = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
        if (!heldByAnother || GetTickCount() - start >= kReplaceRetryMs) return false;
        Sleep(kReplaceRetryStepMs);
    }
}

void Win32SettingsFile::DiscardCopy(const std::string& copy) {
    // A copy that cannot be deleted is left for the next save to overwrite.
    const std::wstring wideCopy = Wide(copy);
    ClearReadOnlyAndHidden(wideCopy);
    DeleteFileW(wideCopy.c_str());
}

}  // namespace vardel::win32
