#pragma once
// The window manager through the Win32 API (ANSI texts, as the game's titles are read).

#include "platform/window_system.h"

namespace vardel::win32 {

class Win32WindowSystem final : public WindowSystem {
public:
    std::vector<WindowHandle> TopLevelWindows() const override;
    // EnumWindows always lists them.
    std::string WindowListMissing() const override { return {}; }
    std::vector<WindowHandle> Descendants(WindowHandle parent) const override;
    bool IsWindow(WindowHandle window) const override;
    bool IsVisible(WindowHandle window) const override;
    bool IsMinimised(WindowHandle window) const override;
    std::string Title(WindowHandle window, size_t maxChars) const override;
    std::string ClassName(WindowHandle window, size_t maxChars) const override;
    // The file name of the process's image (QueryFullProcessImageNameW); empty where the
    // process is closed to us.
    std::string ProgramName(WindowHandle window) const override;
    // Not IsHungAppWindow.
    bool IsResponding(WindowHandle window) const override;
    std::optional<Rect> OuterRect(WindowHandle window) const override;
    // DWMWA_EXTENDED_FRAME_BOUNDS through dwmapi.dll loaded at run time; the outer
    // rectangle when the call fails or gives no rectangle inside it.
    std::optional<Rect> VisibleFrame(WindowHandle window) const override;
    WindowHandle DesktopWindow() const override;
    WindowHandle ForegroundWindow() const override;
    bool SetForegroundWindow(WindowHandle window) override;
    WindowHandle WindowAt(Point screenPoint) const override;
    WindowHandle Parent(WindowHandle window) const override;
    WindowHandle Root(WindowHandle window) const override;
    // The shell's window (GetShellWindow), the desktop, and the taskbars' and
    // notification area's classes.
    bool IsShellWindow(WindowHandle window) const override;
    bool Resize(WindowHandle window, Size outerSize) override;
    bool IsTopMost(WindowHandle window) const override;
    std::optional<Rect> MonitorWorkArea(WindowHandle window) const override;
    // The monitor's effective DPI (GetDpiForMonitor, where the system has it), else the
    // system's.
    int MonitorDpi(WindowHandle window) const override;
    // AdvancedColourOn (platform/win32/advanced_colour_win.h) of the window's monitor.
    bool MonitorHdr(WindowHandle window) const override;
    WindowTraits Traits(WindowHandle window) const override;
    bool IsMorePrivileged(WindowHandle window) const override;
};

}  // namespace vardel::win32
