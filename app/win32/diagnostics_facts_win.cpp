/*
 * Collects the facts for the diagnostics folder in one call: first the screens, then the private
 * texts, then the log folder as passed in. Each source may fail on its own; what could not be read
 * is left out or keeps its default, and the caller is not told. Monitors are gathered by a
 * callback that reaches its list through a MonitorSearch on the caller's stack.
 */
#include "app/win32/diagnostics_facts_win.h"

#include <windows.h>

#include <shlobj.h>

#include <string>

#include "platform/win32/advanced_colour_win.h"
#include "platform/win32/gdi_handles_win.h"
#include "platform/win32/handles_win.h"
#include "platform/win32/wide_text_win.h"

namespace vardel::win32 {
namespace {

// MONITOR_DPI_TYPE's MDT_EFFECTIVE_DPI of shellscalingapi.h.
constexpr int kEffectiveDpi = 0;
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// Adds both encodings under one placeholder. A plain ASCII name gives the same text twice, which
// adds two equal pairs; an empty text is skipped, as it names nothing to replace.
void AddPrivate(DiagnosticsFacts& facts, const std::string& ansi, const std::wstring& wide, const char* placeholder) {
    for (const std::string& text : {ansi, Utf8(wide)}) {
        if (!text.empty()) facts.privateTexts.emplace_back(text, placeholder);
    }
}

void AddPrivateTexts(DiagnosticsFacts& facts) {
    char userA[256]{};
    wchar_t userW[256]{};
    DWORD sizeA = sizeof userA, sizeW = 256;
    // The sizes count the terminating null, in bytes for the first call and in wide characters for
    // the second. Both calls must succeed, or neither form of the name is added.
    const bool userRead = GetUserNameA(userA, &sizeA) && GetUserNameW(userW, &sizeW);
    if (userRead) AddPrivate(facts, std::string(userA), std::wstring(userW), kUserPlaceholder);

    char machineA[MAX_COMPUTERNAME_LENGTH + 1]{};
    wchar_t machineW[MAX_COMPUTERNAME_LENGTH + 1]{};
    DWORD machineSizeA = MAX_COMPUTERNAME_LENGTH + 1, machineSizeW = MAX_COMPUTERNAME_LENGTH + 1;
    if (GetComputerNameA(machineA, &machineSizeA) && GetComputerNameW(machineW, &machineSizeW)) {
        AddPrivate(facts, std::string(machineA), std::wstring(machineW), kMachinePlaceholder);
    }

    char homeA[MAX_PATH]{};
    wchar_t homeW[MAX_PATH]{};
    if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, homeA)) &&
        SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, homeW))) {
        AddPrivate(facts, std::string(homeA), std::wstring(homeW), kHomePlaceholder);
    }
}

struct MonitorSearch {
    GetDpiForMonitorFunction dpiForMonitor;
    std::vector<DisplayFacts::Monitor>* monitors;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto& search = *reinterpret_cast<MonitorSearch*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // TRUE keeps the enumeration going, so one unreadable monitor is left out without losing those
    // after it.
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    DisplayFacts::Monitor m;
    m.rect = Rect{info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
    m.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    m.hdr = AdvancedColourOn(monitor);
    UINT dpiX = 0, dpiY = 0;
    // The function pointer is null where the system lacks it; the monitor is then still listed,
    // with its resolution fields untouched.
    if (search.dpiForMonitor && SUCCEEDED(search.dpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY))) {
        m.dpiX = static_cast<int>(dpiX);
        m.dpiY = static_cast<int>(dpiY);
    }
    search.monitors->push_back(m);
    return TRUE;
}

DisplayFacts ReadDisplays() {
    DisplayFacts displays;
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // The origin can be negative when a monitor stands left of or above the primary one: left
    // -1920 with width 3840 gives right 1920.
    displays.virtualScreen =
        Rect{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    if (const WindowDc screen(nullptr); screen) displays.systemDpi = GetDeviceCaps(screen.get(), LOGPIXELSX);
    // Per-monitor resolutions where the system has them (Windows 8.1 on, Wine); else each
    // monitor keeps the standard 96.
    const OwnedModule shcore{LoadLibraryW(L"shcore.dll")};
    MonitorSearch search{shcore ? reinterpret_cast<GetDpiForMonitorFunction>(reinterpret_cast<void*>(
                                      GetProcAddress(shcore.get(), "GetDpiForMonitor")))
                                : nullptr,
                         &displays.monitors};
    // Returns only after the last callback, so the search on the stack and the loaded module
    // behind its function pointer both outlive their use.
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&search));
    return displays;
}

}  // namespace

DiagnosticsFacts ReadDiagnosticsFacts(const std::filesystem::path& logFolder) {
    DiagnosticsFacts facts;
    facts.displays = ReadDisplays();
    AddPrivateTexts(facts);
    facts.logFolder = logFolder;
    return facts;
}

}  // namespace vardel::win32
