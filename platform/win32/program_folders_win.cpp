/*
 * Finds the executable's folder and a per-user folder, and tests write access by really creating a
 * file. ChooseOwnFilesFolder is handed these answers through Win32ProgramFolders, and its choice
 * is kept for the process. Folders are returned with a trailing separator, which CanWriteIn needs
 * because it appends the file name directly.
 */
#include "platform/win32/program_folders_win.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "platform/win32/handles_win.h"
#include "platform/win32/wide_text_win.h"

namespace vardel::win32 {
namespace {

constexpr wchar_t kUserFolderName[] = L"Vardel";

using OwnedTaskMemory = Owned<PWSTR, &CoTaskMemFree>;

}  // namespace

std::string ExecutableFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A path that does not fit is cut and the buffer size returned, so only a smaller length
        // proves the path whole; otherwise 260 grows to 520 and so on.
        if (length < path.size()) {
            const std::wstring_view full(path.data(), length);
            const size_t slash = full.find_last_of(L"\\/");
            return slash == std::wstring_view::npos ? std::string{} : Utf8(full.substr(0, slash + 1));
        }
        path.resize(path.size() * 2);
    }
}

std::optional<std::string> Win32ProgramFolders::UserFolder() const {
    PWSTR found = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &found);
    // The memory is the caller's to free even when the call fails.
    const OwnedTaskMemory localAppData{found};
    if (FAILED(result) || !localAppData) return std::nullopt;
    const std::wstring folder = std::wstring(localAppData.get()) + L"\\" + kUserFolderName;
    // From the second run on the folder is usually there already, which counts as success.
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return std::nullopt;
    return Utf8(folder + L"\\");
}

bool Win32ProgramFolders::CanWriteIn(const std::string& folder) const {
    if (folder.empty()) return false;
    // The process id and the tick make a name no other start of the program probes at once.
    const std::wstring probe = Wide(folder) + L"vardel-write-probe-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                               std::to_wstring(GetTickCount64()) + L".tmp";
    // CREATE_NEW fails on an existing name, so the probe cannot overwrite a file.
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const OwnedKernelHandle made{file};
    return true;
}

const OwnFilesFolder& ChosenOwnFilesFolder() {
    // Initialised on the first call; write access that changes later does not alter the choice.
    static const OwnFilesFolder chosen = ChooseOwnFilesFolder(Win32ProgramFolders{});
    return chosen;
}

}  // namespace vardel::win32
