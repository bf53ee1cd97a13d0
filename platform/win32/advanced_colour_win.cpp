/*
 * Finds out whether a monitor is in HDR by matching its GDI device name against the sources of the
 * active display paths, then asking the target of each matching path for its colour state. The
 * system functions come from a table filled on first use, and a failure at any step counts as no
 * HDR or moves on to the next path.
 */
#include "platform/win32/advanced_colour_win.h"

#include <cwchar>
#include <vector>


namespace vardel::win32 {
namespace {

// The display configuration functions are looked up at run time: a system without them
// (or a Wine that lacks one) is taken for one without HDR.
struct DisplayConfigFunctions {
    using BufferSizes = LONG(WINAPI*)(UINT32, UINT32*, UINT32*);
    using Query = LONG(WINAPI*)(UINT32, UINT32*, DISPLAYCONFIG_PATH_INFO*, UINT32*, DISPLAYCONFIG_MODE_INFO*,
                                DISPLAYCONFIG_TOPOLOGY_ID*);
    using DeviceInfo = LONG(WINAPI*)(DISPLAYCONFIG_DEVICE_INFO_HEADER*);
    BufferSizes bufferSizes = nullptr;
    Query query = nullptr;
    DeviceInfo deviceInfo = nullptr;
    // True only when all three were found, so one missing function rules out the whole query.
    explicit operator bool() const { return bufferSizes && query && deviceInfo; }
};

const DisplayConfigFunctions& Functions() {
    static const DisplayConfigFunctions functions = [] {
        DisplayConfigFunctions f;
        // user32 is loaded for the program's life: its handle needs no owner.
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        if (!user32) return f;
        const auto find = [user32](const char* name) { return reinterpret_cast<void*>(GetProcAddress(user32, name)); };
        f.bufferSizes = reinterpret_cast<DisplayConfigFunctions::BufferSizes>(find("GetDisplayConfigBufferSizes"));
        f.query = reinterpret_cast<DisplayConfigFunctions::Query>(find("QueryDisplayConfig"));
        f.deviceInfo = reinterpret_cast<DisplayConfigFunctions::DeviceInfo>(find("DisplayConfigGetDeviceInfo"));
        return f;
    }();
    return functions;
}

// The active display paths; the configuration may change between the two calls, which
// then say so and are asked again.
std::vector<DISPLAYCONFIG_PATH_INFO> ActivePaths(const DisplayConfigFunctions& f) {
    // Only a buffer that became too small is worth another try, with fresh counts; the limit of
    // three keeps a constantly changing configuration from holding the caller here.
    for (int attempt = 0; attempt < 3; ++attempt) {
        UINT32 pathCount = 0, modeCount = 0;
        if (f.bufferSizes(QDC_ONLY_ACTIVE_PATHS, &pathCount, &modeCount) != ERROR_SUCCESS) return {};
        std::vector<DISPLAYCONFIG_PATH_INFO> paths(pathCount);
        std::vector<DISPLAYCONFIG_MODE_INFO> modes(modeCount);
        const LONG result = f.query(QDC_ONLY_ACTIVE_PATHS, &pathCount, paths.data(), &modeCount, modes.data(), nullptr);
        if (result == ERROR_SUCCESS) {
            // The query writes back how many paths it really filled, which can be fewer than were
            // allocated; the blank ones at the end are dropped.
            paths.resize(pathCount);
            return paths;
        }
        if (result != ERROR_INSUFFICIENT_BUFFER) return {};
    }
    return {};
}

}  // namespace

bool AdvancedColourOn(HMONITOR monitor) {
    const DisplayConfigFunctions& f = Functions();
    MONITORINFOEXW info{};
    // The size of the extended structure is what tells GetMonitorInfoW to fill in szDevice, the
    // name compared below.
    info.cbSize = sizeof info;
    if (!f || !monitor || !GetMonitorInfoW(monitor, &info)) return false;
    for (const DISPLAYCONFIG_PATH_INFO& path : ActivePaths(f)) {
        DISPLAYCONFIG_SOURCE_DEVICE_NAME source{};
        source.header.type = DISPLAYCONFIG_DEVICE_INFO_GET_SOURCE_NAME;
        source.header.size = sizeof source;
        source.header.adapterId = path.sourceInfo.adapterId;
        source.header.id = path.sourceInfo.id;
        // The source is the desktop surface that GDI names, while the colour state belongs to the
        // target, the output it is shown on. Hence two queries with different ids.
        if (f.deviceInfo(&source.header) != ERROR_SUCCESS || std::wcscmp(source.viewGdiDeviceName, info.szDevice) != 0) {
            continue;
        }
        DISPLAYCONFIG_GET_ADVANCED_COLOR_INFO colour{};
        colour.header.type = DISPLAYCONFIG_DEVICE_INFO_GET_ADVANCED_COLOR_INFO;
        colour.header.size = sizeof colour;
        colour.header.adapterId = path.targetInfo.adapterId;
        colour.header.id = path.targetInfo.id;
        // A mirrored desktop has one source on several paths, so a match with HDR off does not end
        // the search: one target with it on is enough.
        if (f.deviceInfo(&colour.header) == ERROR_SUCCESS && colour.advancedColorEnabled) return true;
    }
    return false;
}

}  // namespace vardel::win32
