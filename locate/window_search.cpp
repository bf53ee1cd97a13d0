#include "locate/window_search.h"

#include <algorithm>

#include "locate/game_screen.h"

namespace vardel {

const std::vector<std::string_view> excludedWindowClasses = {
    "ThumbnailClass", "Button", "Shell_TrayWnd", "Progman", "SysListView32", "SHELLDLL_DefView", "SysHeader",
    "CabinetWClass", "Desktop User Picture", "DV2ControlHost", "SideBar", "tooltips_class", "WorkerW",
    "Internet Explorer_Hidden", "ComboLBox", "ThumbnailStackClass", "#32770", "TCallMonitorForm", "HwndWrapper",
    "WindowsForms", "ACMON", "ROCKETDOCK", "wndclass NumLock OSD", "BasicWindow", "TStarForm", "RfFloatingBar",
    "TForm1", "Afx:0000000000400000:0", "CompatWindowDesktop", "StartMenuSearchPane", "MagnifierWindow",
    "SymHTMLDialog", "Windows.UI.Core.CoreWindow", "PokkiSimpleAppClass", "OSKMainClass", "CisMainWizard",
    "OtakuSoftware", "Qt5QWindow",
    // Our own companions: the console that vardel-inspect and vardel-autoplay run in. (The
    // main window and its dialogs are "#32770"; the timer window is message-only.)
    "ConsoleWindowClass",
};

WindowHandle lockedGameWindow{};
WindowHandle mainDialogWindow{};

namespace {

constexpr size_t kTitleBuffer = 250;
constexpr size_t kClassBuffer = 100;
constexpr size_t kChildTextBuffer = 16768;
constexpr int32_t kMinimumWidth = 450;
constexpr int32_t kMinimumHeight = 400;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char a, char b) { return Lower(a) == Lower(b); }) != text.end();
}

bool IsCandidateWindow(const WindowSystem& windows, WindowHandle window) {
    if (!windows.IsVisible(window) || windows.IsMinimised(window)) return false;
    const std::string title = windows.Title(window, kTitleBuffer);
    if (title.empty()) return false;
    const std::string className = windows.ClassName(window, kClassBuffer);
    for (std::string_view excluded : excludedWindowClasses) {
        if (Contains(className, excluded)) return false;
    }
    if (Contains(title, "Microsoft Store")) return false;
    const auto rect = windows.OuterRect(window);
    return rect && rect->Width() > kMinimumWidth && rect->Height() > kMinimumHeight;
}

int EnumerateCandidateWindows(const WindowSystem& windows, CandidateWindowList& out) {
    for (WindowHandle window : windows.TopLevelWindows()) {
        if (IsCandidateWindow(windows, window)) out.push_back(window);
    }
    return static_cast<int>(out.size());
}

WindowHandle FindChildWindow(const WindowSystem& windows, WindowHandle parent, const std::vector<std::string>& include,
                             const std::vector<std::string>& exclude, bool caseSensitive, bool byClass) {
    const auto holds = [caseSensitive](const std::string& text, const std::string& part) {
        return caseSensitive ? Contains(text, part) : ContainsIgnoringCase(text, part);
    };
    for (WindowHandle child : windows.Descendants(parent)) {
        const std::string text =
            byClass ? windows.ClassName(child, kChildTextBuffer) : windows.Title(child, kChildTextBuffer);
        if (text.empty()) continue;
        const bool included = std::all_of(include.begin(), include.end(), [&](const auto& s) { return holds(text, s); });
        const bool excluded = std::any_of(exclude.begin(), exclude.end(), [&](const auto& s) { return holds(text, s); });
        if (included && !excluded) return child;
    }
    return WindowHandle{};
}

WindowHandle FindChildWindowByTitle(const WindowSystem& windows, WindowHandle parent, const std::string& text,
                                    bool caseSensitive) {
    return FindChildWindow(windows, parent, {text}, {}, caseSensitive, false);
}

WindowHandle FindChildWindowByClass(const WindowSystem& windows, WindowHandle parent, const std::string& className,
                                    bool caseSensitive) {
    return FindChildWindow(windows, parent, {className}, {}, caseSensitive, true);
}

WindowHandle RootWindow(const WindowSystem& windows, WindowHandle window) {
    const WindowHandle desktop = windows.DesktopWindow();
    for (WindowHandle parent = windows.Parent(window); parent && parent != desktop; parent = windows.Parent(window)) {
        window = parent;
    }
    return window;
}

WindowHandle TopLevelAt(const WindowSystem& windows, Point screenPoint) {
    return RootWindow(windows, windows.WindowAt(screenPoint));
}

bool GameScreen::PickGameWindow() {
    const WindowSystem& windows = platform_.windows;
    gameWindow = WindowHandle{};
    const WindowHandle desktop = windows.DesktopWindow();
    if (lockedGameWindow && windows.IsWindow(lockedGameWindow) && windows.IsVisible(lockedGameWindow) &&
        !windows.IsMinimised(lockedGameWindow) && lockedGameWindow != desktop) {
        gameWindow = lockedGameWindow;
        return true;
    }

    CandidateWindowList candidates;
    EnumerateCandidateWindows(windows, candidates);
    for (WindowHandle candidate : candidates) {
        if (candidate == mainDialogWindow || candidate == desktop) continue;
        gameWindow = candidate;
        break;
    }
    // No anchor known yet: the topmost candidate is tried.
    if (anchorX == 0 && anchorY == 0) return static_cast<bool>(gameWindow);

    // The game was seen before and the lock is gone: lock the window again only if the
    // anchor's point on the screen really shows it (no other window covers the spot).
    if (!lockedGameWindow && gameWindow) {
        if (const auto rect = windows.OuterRect(gameWindow)) {
            if (TopLevelAt(windows, Point{rect->left + anchorX, rect->top + anchorY}) == gameWindow) {
                lockedGameWindow = gameWindow;
            }
        }
    }
    if (lockedGameWindow != gameWindow) {
        lockedGameWindow = WindowHandle{};
        gameWindow = WindowHandle{};
        return false;
    }
    return static_cast<bool>(gameWindow);
}

}  // namespace vardel
