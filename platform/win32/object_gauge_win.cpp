#include "platform/win32/object_gauge_win.h"

#include <windows.h>

namespace vardel::win32 {
namespace {

// Slot handles of the two handle tables. A GDI handle's low 16 bits are its slot; a
// USER handle's are 0x20 + 2 x its slot.
constexpr uintptr_t kLastGdiSlot = 0xFFFF;
constexpr uintptr_t kFirstUserHandle = 0x20;
constexpr uintptr_t kLastUserHandle = 0xFFEF;

// GetCursorFrameInfo (user32, not in the SDK headers): the icon or cursor itself for
// step 0 of a live one of this process, null otherwise.
using CursorFrameInfo = HCURSOR(WINAPI*)(HCURSOR, DWORD, DWORD, DWORD*, DWORD*);

uint32_t CountOwnWindows() {
    struct Walk {
        DWORD process = GetCurrentProcessId();
        uint32_t count = 0;
    } walk;
    // Counts each window of this process with its descendants.
    const WNDENUMPROC countTree = [](HWND window, LPARAM data) -> BOOL {
        auto& w = *reinterpret_cast<Walk*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != w.process) return TRUE;
        ++w.count;
        const WNDENUMPROC countOne = [](HWND, LPARAM count) -> BOOL {
            ++*reinterpret_cast<uint32_t*>(count);
            return TRUE;
        };
        EnumChildWindows(window, countOne, reinterpret_cast<LPARAM>(&w.count));
        return TRUE;
    };
    EnumWindows(countTree, reinterpret_cast<LPARAM>(&walk));
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
        countTree(window, reinterpret_cast<LPARAM>(&walk));
    }
    return walk.count;
}

CursorFrameInfo FindCursorFrameInfo() {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const FARPROC proc = user32 ? GetProcAddress(user32, "GetCursorFrameInfo") : nullptr;
    return reinterpret_cast<CursorFrameInfo>(reinterpret_cast<void*>(proc));
}

}  // namespace

uint32_t GdiObjectGauge() {
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); count != 0) return count;
    uint32_t live = 0;
    for (const uint32_t count : CountGdiObjectsByKind()) live += count;
    return live;
}

GdiObjectKinds CountGdiObjectsByKind() {
    GdiObjectKinds kinds{};
    for (uintptr_t slot = 1; slot <= kLastGdiSlot; ++slot) {
        const DWORD kind = GetObjectType(reinterpret_cast<HGDIOBJ>(slot));
        if (kind != 0 && kind < kinds.size()) ++kinds[kind];
    }
    return kinds;
}

uint32_t UserObjectGauge() {
    if (const DWORD count = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS); count != 0) return count;
    const CursorFrameInfo frameInfo = FindCursorFrameInfo();
    uint32_t live = CountOwnWindows();
    for (uintptr_t handle = kFirstUserHandle; handle <= kLastUserHandle; handle += 2) {
        live += IsMenu(reinterpret_cast<HMENU>(handle)) ? 1 : 0;
        DWORD rate = 0, steps = 0;
        live += frameInfo && frameInfo(reinterpret_cast<HCURSOR>(handle), 0, 0, &rate, &steps) ? 1 : 0;
    }
    return live;
}

}  // namespace vardel::win32
