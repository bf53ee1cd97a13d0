/*
 * Answers questions about windows, their monitors and their processes by asking Win32 afresh on
 * each call; what it keeps between calls is the DWM and monitor DPI entry points, looked up on
 * first use. Handles come in through ToHwnd and go out through FromHwnd. A refused system call
 * comes back as an empty string, an empty optional, false or a fallback value, so callers cannot
 * always tell a vanished window from a plain "no". VisibleFrame builds on OuterRect and
 * IsShellWindow on ClassName, so a change to either helper reaches them too.
 */
#include "platform/win32/window_system_win.h"

#include <windows.h>

#include <dwmapi.h>

#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/win32/gdi_handles_win.h"
#include "platform/win32/advanced_colour_win.h"
#include "platform/win32/handles_win.h"
#include "platform/win32/wide_text_win.h"

namespace vardel::win32 {
namespace {

// The LPARAM carries the address of the caller's vector. That holds because both enumeration
// functions return only after their last callback, while the vector is still alive. Returning
// FALSE would end the enumeration at this window.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(FromHwnd(window));
    return TRUE;
}

// The shared body of Title and ClassName. maxChars counts the terminating null that the API
// writes, so a limit of 100 gives at most 99 characters.
std::string ReadText(size_t maxChars, int (*read)(HWND, LPSTR, int), HWND window) {
    if (maxChars == 0 || !window) return {};
    std::string buffer(maxChars, '\0');
    const int length = read(window, buffer.data(), static_cast<int>(maxChars));
    // The returned length leaves out the null, and is 0 both for a failure and for an empty text;
    // either way the padding is cut off and the result is empty.
    buffer.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return buffer;
}

int ReadTitle(HWND window, LPSTR buffer, int size) { return GetWindowTextA(window, buffer, size); }
int ReadClass(HWND window, LPSTR buffer, int size) { return GetClassNameA(window, buffer, size); }

using DwmGetWindowAttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

// Loaded at run time: a system without the desktop window manager has no cloaking. The
// library stays loaded for the program's life.
DwmGetWindowAttributeFunction LoadDwmGetWindowAttribute() {
    static const OwnedModule dwmapi{LoadLibraryW(L"dwmapi.dll")};
    return dwmapi ? reinterpret_cast<DwmGetWindowAttributeFunction>(
                        reinterpret_cast<void*>(GetProcAddress(dwmapi.get(), "DwmGetWindowAttribute")))
                  : nullptr;
}

// The static is initialised once, and a null result is remembered as well, so a system without the
// function is not searched again. Callers must test for null.
DwmGetWindowAttributeFunction DwmGetWindowAttributeOnce() {
    static const DwmGetWindowAttributeFunction getAttribute = LoadDwmGetWindowAttribute();
    return getAttribute;
}

// Not cloaked when the system cannot tell.
bool IsCloaked(HWND window) {
    const DwmGetWindowAttributeFunction getAttribute = DwmGetWindowAttributeOnce();
    DWORD cloaked = 0;
    // DWM gives the reason for the cloaking as a nonzero value, so whatever the reason, the window
    // counts as cloaked.
    return getAttribute && SUCCEEDED(getAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked != 0;
}

// The mandatory integrity level of a process (the last sub-authority of its token's
// label); nothing when it cannot be read, GetLastError telling why.
std::optional<DWORD> IntegrityLevel(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return std::nullopt;
    // Closes the token on each return path below.
    const OwnedKernelHandle ownedToken{token};
    DWORD size = 0;
    // This call is expected to fail: it only fetches the size needed, which covers the structure
    // and the SID stored behind it.
    GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
    std::vector<BYTE> label(size);
    if (size == 0 || !GetTokenInformation(token, TokenIntegrityLevel, label.data(), size, &size)) return std::nullopt;
    // The SID pointer leads into the label buffer, so the buffer must outlive the reads below.
    const PSID sid = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(label.data())->Label.Sid;
    const UCHAR count = *GetSidSubAuthorityCount(sid);
    // Without this test count - 1 would wrap to a huge index. For the medium level, S-1-16-8192,
    // the count is 1 and index 0 gives 8192.
    if (count == 0) return std::nullopt;
    return *GetSidSubAuthority(sid, static_cast<DWORD>(count - 1));
}

}  // namespace

std::vector<WindowHandle> Win32WindowSystem::TopLevelWindows() const {
    std::vector<WindowHandle> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<WindowHandle> Win32WindowSystem::Descendants(WindowHandle parent) const {
    std::vector<WindowHandle> windows;
    // A null parent would make EnumChildWindows list the top-level windows as if they were
    // descendants, so it gives an empty list instead.
    if (parent) EnumChildWindows(ToHwnd(parent), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The leading :: is needed in this and the other methods that share a name with a Win32 function:
// unqualified, the name would find the member itself.
bool Win32WindowSystem::IsWindow(WindowHandle window) const { return ::IsWindow(ToHwnd(window)) != FALSE; }

bool Win32WindowSystem::IsVisible(WindowHandle window) const {
    return ::IsWindowVisible(ToHwnd(window)) != FALSE;
}

bool Win32WindowSystem::IsMinimised(WindowHandle window) const {
    // A failed read gives style 0, so an invalid window counts as not minimised.
    return (GetWindowLongA(ToHwnd(window), GWL_STYLE) & WS_MINIMIZE) != 0;
}

std::string Win32WindowSystem::Title(WindowHandle window, size_t maxChars) const {
    return ReadText(maxChars, ReadTitle, ToHwnd(window));
}

std::string Win32WindowSystem::ClassName(WindowHandle window, size_t maxChars) const {
    return ReadText(maxChars, ReadClass, ToHwnd(window));
}

std::optional<Rect> Win32WindowSystem::OuterRect(WindowHandle window) const {
    RECT r{};
    if (!GetWindowRect(ToHwnd(window), &r)) return std::nullopt;
    return Rect{r.left, r.top, r.right, r.bottom};
}

std::optional<Rect> Win32WindowSystem::VisibleFrame(WindowHandle window) const {
    const std::optional<Rect> outer = OuterRect(window);
    const DwmGetWindowAttributeFunction getAttribute = DwmGetWindowAttributeOnce();
    RECT r{};
    // When OuterRect failed, outer is empty, so the one return below hands on either the fallback
    // rectangle or the failure.
    if (!outer || !getAttribute ||
        FAILED(getAttribute(ToHwnd(window), DWMWA_EXTENDED_FRAME_BOUNDS, &r, sizeof r))) {
        return outer;
    }
    // A minimised window, or one on a monitor of another scale in a process that is not
    // aware of it, may report bounds that are not inside its rectangle.
    const Rect frame{r.left, r.top, r.right, r.bottom};
    // Edges may coincide, but an empty frame is refused. With an outer rectangle of (100, 100,
    // 900, 700), a frame of (107, 100, 893, 693) is returned, while one starting at 92 falls back
    // to the outer rectangle.
    const bool inside = frame.left >= outer->left && frame.top >= outer->top && frame.right <= outer->right &&
                        frame.bottom <= outer->bottom && frame.left < frame.right && frame.top < frame.bottom;
    return inside ? frame : outer;
}

bool Win32WindowSystem::MonitorHdr(WindowHandle window) const {
    return AdvancedColourOn(MonitorFromWindow(ToHwnd(window), MONITOR_DEFAULTTONEAREST));
}

WindowHandle Win32WindowSystem::DesktopWindow() const { return FromHwnd(GetDesktopWindow()); }

WindowHandle Win32WindowSystem::ForegroundWindow() const { return FromHwnd(GetForegroundWindow()); }

bool Win32WindowSystem::SetForegroundWindow(WindowHandle window) {
    // Windows limits which processes may take the foreground, so false is an ordinary outcome and
    // not a sign of a bad handle.
    return ::SetForegroundWindow(ToHwnd(window)) != FALSE;
}

WindowHandle Win32WindowSystem::WindowAt(Point screenPoint) const {
    return FromHwnd(WindowFromPoint(POINT{screenPoint.x, screenPoint.y}));
}

WindowHandle Win32WindowSystem::Parent(WindowHandle window) const { return FromHwnd(GetParent(ToHwnd(window))); }

WindowHandle Win32WindowSystem::Root(WindowHandle window) const {
    return FromHwnd(GetAncestor(ToHwnd(window), GA_ROOT));
}

bool Win32WindowSystem::IsShellWindow(WindowHandle window) const {
    static constexpr const char* kShellClasses[] = {"Shell_TrayWnd", "Shell_SecondaryTrayWnd", "Progman", "WorkerW",
                                                    "NotifyIconOverflowWindow"};
    const HWND hwnd = ToHwnd(window);
    // One return serves both cases: a null handle converts to false, the shell's window or the
    // desktop to true.
    if (!hwnd || hwnd == GetShellWindow() || hwnd == GetDesktopWindow()) return static_cast<bool>(hwnd);
    // The limit is well above the longest class listed, so a cut name cannot match by accident. A
    // failed read gives an empty name, which matches none.
    const std::string className = ClassName(window, 100);
    for (const char* shell : kShellClasses)
        if (className == shell) return true;
    return false;
}

bool Win32WindowSystem::Resize(WindowHandle window, Size outerSize) {
    // The flags make the system ignore the null insert-after handle and the two zeros for the
    // position; dropping SWP_NOMOVE would send the window to (0, 0).
    return SetWindowPos(ToHwnd(window), nullptr, 0, 0, outerSize.width, outerSize.height,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER) != FALSE;
}

bool Win32WindowSystem::IsTopMost(WindowHandle window) const {
    return (GetWindowLongPtrA(ToHwnd(window), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

std::optional<Rect> Win32WindowSystem::MonitorWorkArea(WindowHandle window) const {
    const HMONITOR monitor = MonitorFromWindow(ToHwnd(window), MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    // GetMonitorInfoW recognises the structure by its size, so this must be set before the call.
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return std::nullopt;
    return Rect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

int Win32WindowSystem::MonitorDpi(WindowHandle window) const {
    // Windows 8.1 and later; looked up at run time so that the program still starts
    // where shcore.dll lacks it.
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    // Runs on the first call only; a null result is kept, and later calls go straight to the
    // fallback.
    static const auto getDpiForMonitor = [] {
        const HMODULE shcore = LoadLibraryW(L"shcore.dll");
        return shcore ? reinterpret_cast<GetDpiForMonitorFn>(
                            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    const HMONITOR monitor = MonitorFromWindow(ToHwnd(window), MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (getDpiForMonitor && monitor && SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY)) && dpiX > 0)
        return static_cast<int>(dpiX);
    // Reached when the monitor's own value cannot be had: next comes the screen's LOGPIXELSX, and
    // last kDefaultDpi.
    const WindowDc screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
    return dpi > 0 ? dpi : kDefaultDpi;
}

WindowTraits Win32WindowSystem::Traits(WindowHandle window) const {
    const HWND hwnd = ToHwnd(window);
    // A failed read gives 0, which leaves the style traits false.
    const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    WindowTraits traits;
    traits.cloaked = IsCloaked(hwnd);
    traits.toolWindow = (exStyle & WS_EX_TOOLWINDOW) != 0;
    traits.noActivate = (exStyle & WS_EX_NOACTIVATE) != 0;
    traits.owned = GetWindow(hwnd, GW_OWNER) != nullptr;
    return traits;
}

std::string Win32WindowSystem::ProgramName(WindowHandle window) const {
    DWORD processId = 0;
    if (!GetWindowThreadProcessId(ToHwnd(window), &processId) || processId == 0) return {};
    // The limited right is enough for the image name and is granted for more processes than the
    // full query right.
    const OwnedKernelHandle process{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)};
    if (!process) return {};
    wchar_t path[MAX_PATH * 4] = {};
    DWORD length = static_cast<DWORD>(std::size(path));
    // length goes in as the buffer's capacity in wide characters and comes out as the number
    // written, without the null; the view below relies on that.
    if (!QueryFullProcessImageNameW(process.get(), 0, path, &length)) return {};
    std::wstring_view name(path, length);
    // For C:\Apps\Chrome.exe the last separator is at index 7, so 8 characters go and Chrome.exe
    // is left, lowered below to chrome.exe.
    if (const size_t slash = name.find_last_of(L"\\/"); slash != std::wstring_view::npos) name.remove_prefix(slash + 1);
    std::string utf8 = Utf8(name);
    for (char& c : utf8) {
        // Only ASCII letters are lowered. The bytes of a multi-byte UTF-8 character all lie
        // outside A to Z, so they pass unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return utf8;
}

bool Win32WindowSystem::IsResponding(WindowHandle window) const { return !IsHungAppWindow(ToHwnd(window)); }

bool Win32WindowSystem::IsMorePrivileged(WindowHandle window) const {
    DWORD processId = 0;
    if (!GetWindowThreadProcessId(ToHwnd(window), &processId) || processId == 0) return false;
    const std::optional<DWORD> own = IntegrityLevel(GetCurrentProcess());
    if (!own) return false;
    // A process above ours keeps its token (or itself) closed to us: the refusal tells as much.
    const OwnedKernelHandle process{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)};
    // The error must be read before another Win32 call replaces it. Other failures, such as a
    // process that has ended, count as not more privileged.
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    const std::optional<DWORD> theirs = IntegrityLevel(process.get());
    if (!theirs) return GetLastError() == ERROR_ACCESS_DENIED;
    // Equal levels give false: 12288 (high) against our 8192 (medium) is true, 8192 against 8192
    // is not.
    return *theirs > *own;
}

}  // namespace vardel::win32
