/*
 * Sorts top-level windows into the candidate that may hold the game and those rejected, each with
 * a reason, and keeps GameScreen's choice stable through a lock. CandidateVerdict runs the tests
 * in a fixed order; EnumerateCandidateWindows collects the windows that pass, and PickGameWindow
 * takes the first. PickGameWindow shares lockedGameWindow through locationState: a usable lock
 * skips the search, and a lost one is set again only when the known anchor point confirms the
 * window. The child searches and the climb to the root go through WindowSystem too, so nothing
 * here calls the operating system directly.
 */
#include "locate/window_search.h"

#include <algorithm>

#include "locate/game_screen.h"

namespace vardel {

// Matched by Contains, so an entry rejects every class name that holds it anywhere: "HwndWrapper"
// covers names with a generated suffix, and "Button" covers longer names too. A short new entry
// can therefore reject more windows than intended.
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

namespace {

// Enough for CandidateVerdict, which only asks whether the title is empty or holds the store's
// name.
constexpr size_t kTitleBuffer = 250;
// FindChildWindow matches within this much text; a part lying beyond it is not found.
constexpr size_t kChildTextBuffer = 16768;
constexpr int32_t kMinimumWidth = 450;
constexpr int32_t kMinimumHeight = 400;

// Folds ASCII letters only. Other bytes, such as those of accented letters in UTF-8, pass
// unchanged and must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char a, char b) { return Lower(a) == Lower(b); }) != text.end();
}

// Kept apart from CandidateVerdict because PickGameWindow applies these four tests to a locked
// window as well. With several traits set the earliest wins: a cloaked, owned window reports
// Cloaked.
WindowVerdict TraitsVerdict(const WindowTraits& traits) {
    if (traits.cloaked) return WindowVerdict::Cloaked;
    if (traits.owned) return WindowVerdict::Owned;
    if (traits.toolWindow) return WindowVerdict::ToolWindow;
    if (traits.noActivate) return WindowVerdict::NoActivate;
    return WindowVerdict::Candidate;
}

// Returns at the first failing test, so later properties are not queried for a window already
// rejected, and the order decides which reason is reported. A hidden window without a title is
// Hidden, not Untitled.
WindowVerdict CandidateVerdict(const WindowSystem& windows, WindowHandle window) {
    if (window == locationState.mainDialogWindow || window == windows.DesktopWindow()) return WindowVerdict::OwnWindow;
    if (!windows.IsVisible(window)) return WindowVerdict::Hidden;
    if (windows.IsMinimised(window)) return WindowVerdict::Minimised;
    if (const WindowVerdict verdict = TraitsVerdict(windows.Traits(window)); verdict != WindowVerdict::Candidate) {
        return verdict;
    }
    const std::string title = windows.Title(window, kTitleBuffer);
    if (title.empty()) return WindowVerdict::Untitled;
    const std::string className = windows.ClassName(window, kClassNameChars);
    for (std::string_view excluded : excludedWindowClasses) {
        if (Contains(className, excluded)) return WindowVerdict::ExcludedClass;
    }
    if (Contains(title, "Microsoft Store")) return WindowVerdict::StoreWindow;
    const auto rect = windows.OuterRect(window);
    // Both comparisons are strict: 451 x 401 passes, while 450 x 900 is too small. A window whose
    // rectangle cannot be had counts as too small.
    const bool large = rect && rect->Width() > kMinimumWidth && rect->Height() > kMinimumHeight;
    return large ? WindowVerdict::Candidate : WindowVerdict::TooSmall;
}

// The size in the TooSmall text is written out by hand and must be changed together with
// kMinimumWidth and kMinimumHeight.
const char* WindowVerdictText(WindowVerdict verdict) {
    switch (verdict) {
        case WindowVerdict::Candidate: return "candidate";
        case WindowVerdict::OwnWindow: return "Vardel's own window";
        case WindowVerdict::Hidden: return "not visible";
        case WindowVerdict::Cloaked: return "cloaked (on another virtual desktop, or a suspended app)";
        case WindowVerdict::Minimised: return "minimised";
        case WindowVerdict::Owned: return "owned by another window (a pop-up or dialog)";
        case WindowVerdict::ToolWindow: return "a tool window (a tool bar or overlay)";
        case WindowVerdict::NoActivate: return "never takes the foreground";
        case WindowVerdict::Untitled: return "no title";
        case WindowVerdict::ExcludedClass: return "a class that is never the game";
        case WindowVerdict::StoreWindow: return "a Microsoft Store window";
        case WindowVerdict::TooSmall: return "not larger than 450 x 400";
    }
    // Reached only by a value outside the enumerators. With no default label in the switch,
    // compilers can warn when a new verdict lacks its text.
    return "?";
}

bool IsCandidateWindow(const WindowSystem& windows, WindowHandle window) {
    return CandidateVerdict(windows, window) == WindowVerdict::Candidate;
}

// The list is not cleared first, so the returned size counts entries the caller left in it.
// PickGameWindow passes a fresh list and can read the result as the number found.
int EnumerateCandidateWindows(const WindowSystem& windows, CandidateWindowList& out) {
    for (WindowHandle window : windows.TopLevelWindows()) {
        if (IsCandidateWindow(windows, window)) out.push_back(window);
    }
    return static_cast<int>(out.size());
}

// An empty `include` accepts every text and an empty `exclude` rejects none, as all_of and any_of
// do on empty ranges. The two wrappers below rely on this when they pass no exclusions.
WindowHandle FindChildWindow(const WindowSystem& windows, WindowHandle parent, const std::vector<std::string>& include,
                             const std::vector<std::string>& exclude, bool caseSensitive, bool byClass) {
    const auto holds = [caseSensitive](const std::string& text, const std::string& part) {
        return caseSensitive ? Contains(text, part) : ContainsIgnoringCase(text, part);
    };
    for (WindowHandle child : windows.Descendants(parent)) {
        const std::string text =
            byClass ? windows.ClassName(child, kChildTextBuffer) : windows.Title(child, kChildTextBuffer);
        // Skips children without text even when `include` is empty, so a match has some text.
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
    // Keeps the last window before the climb ends: from a control in dialog D owned by window A,
    // it goes to D, then A, and returns A. A window with no parent is returned itself.
    for (WindowHandle parent = windows.Parent(window); parent && parent != desktop; parent = windows.Parent(window)) {
        window = parent;
    }
    return window;
}

WindowHandle TopLevelAt(const WindowSystem& windows, Point screenPoint) {
    return windows.Root(windows.WindowAt(screenPoint));
}

// Sets gameWindow and returns whether it is usable; on false it is null. It may also set or drop
// the lock, so calling it is more than a query.
bool GameScreen::PickGameWindow() {
    const WindowSystem& windows = platform_.windows;
    gameWindow = WindowHandle{};
    const WindowHandle desktop = windows.DesktopWindow();
    // A lock that still holds is kept whatever the Z-order. The title, class and size tests are
    // not repeated, so a locked window that shrinks below the minimum stays chosen.
    if (locationState.lockedGameWindow && windows.IsWindow(locationState.lockedGameWindow) && windows.IsVisible(locationState.lockedGameWindow) &&
        !windows.IsMinimised(locationState.lockedGameWindow) && locationState.lockedGameWindow != desktop &&
        TraitsVerdict(windows.Traits(locationState.lockedGameWindow)) == WindowVerdict::Candidate) {
        gameWindow = locationState.lockedGameWindow;
        return true;
    }

    CandidateWindowList candidates;
    if (EnumerateCandidateWindows(windows, candidates) > 0) gameWindow = candidates.front();
    // No anchor known yet: the topmost candidate is tried.
    if (anchorX == 0 && anchorY == 0) return static_cast<bool>(gameWindow);

    // The game was seen before and the lock is gone: lock the window again only if the
    // anchor's point on the screen really shows it (no other window covers the spot).
    if (!locationState.lockedGameWindow && gameWindow) {
        // The anchor is an offset from the window's outer top left corner: with left 100, top 50
        // and an anchor of 30, 200 the point tested is 130, 250.
        if (const auto rect = windows.OuterRect(gameWindow)) {
            const Point anchor{rect->left + anchorX, rect->top + anchorY};
            // RootWindow climbs through owners, so a popup owned by the game window and lying over
            // the spot still counts as the game window.
            if (RootWindow(windows, windows.WindowAt(anchor)) == gameWindow) {
                locationState.lockedGameWindow = gameWindow;
            }
        }
    }
    // Covers a candidate the anchor did not confirm and a lock that failed the tests above. If
    // locked window A is minimised and B is the topmost candidate, this call drops the lock and
    // returns false; the next call finds no lock and can test B at the anchor.
    if (locationState.lockedGameWindow != gameWindow) {
        locationState.lockedGameWindow = WindowHandle{};
        gameWindow = WindowHandle{};
        return false;
    }
    return static_cast<bool>(gameWindow);
}

}  // namespace vardel
