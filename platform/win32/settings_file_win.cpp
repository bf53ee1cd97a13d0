#include "platform/win32/settings_file_win.h"

#include <windows.h>

#include <vector>

namespace vardel::win32 {
namespace {

// Antivirus and sync tools open a newly written file for a moment: a replace refused for
// that is tried again for this long (the UI thread waits; a folder that is really not
// writable costs one such wait per save).
constexpr DWORD kReplaceRetryMs = 1000;
constexpr DWORD kReplaceRetryStepMs = 50;

}  // namespace

std::string Win32SettingsFile::ExecutableDirectory() const {
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            std::string full(path.data(), length);
            const size_t slash = full.find_last_of("\\/");
            return slash == std::string::npos ? std::string{} : full.substr(0, slash + 1);
        }
        path.resize(path.size() * 2);
    }
}

std::optional<std::string> Win32SettingsFile::ReadString(const std::string& path, const std::string& section,
                                                         const std::string& key) const {
    // A default that no real value has tells a missing key from an empty one.
    static constexpr char kMissing[] = "\x01vardel-missing\x01";
    std::vector<char> buffer(1024);
    for (;;) {
        const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), kMissing, buffer.data(),
                                                      static_cast<DWORD>(buffer.size()), path.c_str());
        if (length + 1 < buffer.size()) {
            std::string value(buffer.data(), length);
            if (value == kMissing) return std::nullopt;
            return value;
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool Win32SettingsFile::WriteString(const std::string& path, const std::string& section, const std::string& key,
                                    const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != FALSE;
}

namespace {

// CopyFile and DeleteFile refuse a read-only file, CopyFile a hidden one too.
bool ClearReadOnlyAndHidden(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    const DWORD cleared = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    return cleared == attributes || SetFileAttributesA(path.c_str(), cleared != 0 ? cleared : FILE_ATTRIBUTE_NORMAL) != FALSE;
}

}  // namespace

bool Win32SettingsFile::CopyForWriting(const std::string& path, const std::string& copy) {
    // A copy left behind by an earlier save that could not delete it must not block this one.
    ClearReadOnlyAndHidden(copy);
    if (CopyFileA(path.c_str(), copy.c_str(), FALSE)) {
        // CopyFile gives the copy the file's attributes: the copy of a read-only file would
        // take no write.
        return ClearReadOnlyAndHidden(copy);
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return false;
    return DeleteFileA(copy.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool Win32SettingsFile::CommitCopy(const std::string& copy, const std::string& path) {
    // The private-profile functions may hold the copy's text in a cache: null section,
    // key and value write it out.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, copy.c_str());
    const DWORD start = GetTickCount();
    for (;;) {
        if (MoveFileExA(copy.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = GetLastError();
        const bool heldByAnother = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
        if (!heldByAnother || GetTickCount() - start >= kReplaceRetryMs) return false;
        Sleep(kReplaceRetryStepMs);
    }
}

void Win32SettingsFile::DiscardCopy(const std::string& copy) {
    // A copy that cannot be deleted is left for the next save to overwrite.
    ClearReadOnlyAndHidden(copy);
    DeleteFileA(copy.c_str());
}

}  // namespace vardel::win32
