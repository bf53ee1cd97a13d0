#pragma once
// Choosing the browser window that holds the game: the topmost large application window
// that is not one of the shell's or a known tool's windows. UI thread only.

#include <string>
#include <string_view>
#include <vector>

#include "locate/location_state.h"
#include "platform/window_system.h"

namespace vardel {

// The most characters of a window's class name that the search reads.
inline constexpr size_t kClassNameChars = 100;

// Class-name substrings (case-sensitive) of windows that are never the game, in the
// order they are tested: the shell's and known tools' windows, then our own companions.
extern const std::vector<std::string_view> excludedWindowClasses;

using CandidateWindowList = std::vector<WindowHandle>;

// The filter steps of the window search, in the order they are tested; a window that
// passes them all is a candidate.
enum class WindowVerdict {
    Candidate,
    OwnWindow,      // the program's main window, or the desktop
    Hidden,
    Cloaked,        // not drawn: on another virtual desktop, or a suspended app
    Minimised,
    Owned,          // a pop-up or dialog of another window
    ToolWindow,     // a floating tool bar or a full-screen overlay
    NoActivate,     // never takes the foreground
    Untitled,
    ExcludedClass,  // the shell's, a known tool's or one of our companions'
    StoreWindow,
    TooSmall,       // not larger than 450 x 400 pixels
};
// The step that rejects `window`, or Candidate.
WindowVerdict CandidateVerdict(const WindowSystem& windows, WindowHandle window);
// The first of Cloaked, Owned, ToolWindow and NoActivate that the traits hold, or Candidate.
WindowVerdict TraitsVerdict(const WindowTraits& traits);
// "candidate", "Vardel's own window", "not visible", ...
const char* WindowVerdictText(WindowVerdict verdict);
// Visible, not minimised, titled, not an excluded class or a store window, and larger
// than 450 x 400 pixels; never our own window.
bool IsCandidateWindow(const WindowSystem& windows, WindowHandle window);
// Appends every candidate, top of the Z-order first; returns the list's size.
int EnumerateCandidateWindows(const WindowSystem& windows, CandidateWindowList& out);

// The first descendant of `parent` whose title (or class name, with `byClass`) holds
// every include string and no exclude string; null when none does.
WindowHandle FindChildWindow(const WindowSystem& windows, WindowHandle parent, const std::vector<std::string>& include,
                             const std::vector<std::string>& exclude, bool caseSensitive, bool byClass);
WindowHandle FindChildWindowByTitle(const WindowSystem& windows, WindowHandle parent, const std::string& text,
                                    bool caseSensitive);
WindowHandle FindChildWindowByClass(const WindowSystem& windows, WindowHandle parent, const std::string& className,
                                    bool caseSensitive);

// The top-level window that a press at a screen point lands in: the root of the window
// there, so a popup owned by the game window is not taken for the game.
WindowHandle TopLevelAt(const WindowSystem& windows, Point screenPoint);
// A window climbed through its parents (an owned window's owner among them) until the
// parent is null or the desktop.
WindowHandle RootWindow(const WindowSystem& windows, WindowHandle window);

// Substring tests as the system's string functions make them.
bool Contains(std::string_view text, std::string_view part);
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

}  // namespace vardel
