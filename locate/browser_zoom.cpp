/*
 * Recognises a browser window by its class and program, then works out from that browser's zoom
 * steps how to cancel the display's scale. A position in a step table is also the number of
 * Ctrl+minus presses after Ctrl+0, so a table must keep the browser's own order and leave no step
 * out. The functions keep no state between calls.
 */
#include "locate/browser_zoom.h"

#include <cmath>
#include <span>
#include <string_view>

#include "locate/window_search.h"

namespace vardel {
namespace {

constexpr int kBaseDpi = kDefaultDpi;

// The zoom factors below 100 per cent, from 100 per cent down, as Ctrl+minus walks them.
constexpr double kChromiumSteps[] = {1.0, 0.9, 0.8, 0.75, 2.0 / 3.0, 0.5, 1.0 / 3.0, 0.25};
// 0.67 is not two thirds: at 144 dpi it gives 96.48 rather than 96, so a 150 per cent display has
// no match here, while Chromium's 2/3 step has one.
constexpr double kFirefoxSteps[] = {1.0, 0.9, 0.8, 0.67, 0.5, 0.3};
constexpr double kResetOnlySteps[] = {1.0};

// The WM_CLASS names of the same browsers on X11, each a whole name in any case. (No
// page-area child window exists there.)
constexpr std::string_view kX11Chromium[] = {"chromium", "google-chrome"};
constexpr std::string_view kX11Firefox[] = {"firefox", "firefox-esr", "Navigator"};

// The browsers' programs on Windows that show those classes. Other programs of the same
// class (a code editor, Thunderbird) are no browser.
constexpr std::string_view kChromiumPrograms[] = {"chrome.exe", "msedge.exe", "chromium.exe", "brave.exe",
                                                  "vivaldi.exe", "opera.exe", "thorium.exe"};
constexpr std::string_view kFirefoxPrograms[] = {"firefox.exe", "librewolf.exe", "waterfox.exe", "floorp.exe"};
constexpr std::string_view kInternetExplorerPrograms[] = {"iexplore.exe"};

// Equal length turns the substring test into a whole-name match: "firefox-esr" does not pass as
// "firefox".
bool IsOneOf(const std::string& className, std::span<const std::string_view> names) {
    for (std::string_view name : names)
        if (className.size() == name.size() && ContainsIgnoringCase(className, name)) return true;
    return false;
}

std::span<const double> StepsOf(BrowserZoom browser) {
    switch (browser) {
        case BrowserZoom::Chromium: return kChromiumSteps;
        case BrowserZoom::Firefox: return kFirefoxSteps;
        case BrowserZoom::ResetOnly: return kResetOnlySteps;
        case BrowserZoom::NotABrowser: break;
    }
    // With no steps, ZoomOutPresses finds nothing and ZoomPercentAfter answers 100.
    return {};
}

// The step's scale in whole per cent when it undoes one exactly (a page pixel on a
// screen pixel), else 0.
int ScaleUndoneBy(double step) {
    const double percent = 100.0 / step;
    const double whole = std::round(percent);
    // The margin absorbs floating-point error. A step of 0.8 gives 125; 0.75 gives 133.33 and so
    // 0.
    return std::abs(percent - whole) < 1e-6 ? static_cast<int>(whole) : 0;
}

}  // namespace

const char* BrowserZoomName(BrowserZoom browser) {
    switch (browser) {
        case BrowserZoom::Chromium: return "chromium";
        case BrowserZoom::Firefox: return "firefox";
        case BrowserZoom::ResetOnly: return "resetOnly";
        case BrowserZoom::NotABrowser: break;
    }
    return "notABrowser";
}

// The X11 class names decide alone, so they are tested before the program is read. A Windows class
// is shared by other programs and needs its second test too; a window that fails it falls through
// to NotABrowser.
BrowserZoom BrowserZoomOf(const WindowSystem& windows, WindowHandle window) {
    const std::string className = windows.ClassName(window, kClassNameChars);
    if (IsOneOf(className, kX11Chromium)) return BrowserZoom::Chromium;
    if (IsOneOf(className, kX11Firefox)) return BrowserZoom::Firefox;
    const std::string program = windows.ProgramName(window);
    if (Contains(className, "Chrome_WidgetWin_1") && IsOneOf(program, kChromiumPrograms)) return BrowserZoom::Chromium;
    if (Contains(className, "MozillaWindowClass") && IsOneOf(program, kFirefoxPrograms)) return BrowserZoom::Firefox;
    if (Contains(className, "ApplicationFrameWindow") && FindChildWindowByTitle(windows, window, "Microsoft Edge", false))
        return BrowserZoom::Chromium;
    if (Contains(className, "IEFrame") && IsOneOf(program, kInternetExplorerPrograms)) return BrowserZoom::ResetOnly;
    return BrowserZoom::NotABrowser;
}

int ZoomPercentAfter(BrowserZoom browser, int presses) {
    const std::span<const double> steps = StepsOf(browser);
    if (presses < 0 || static_cast<size_t>(presses) >= steps.size()) return 100;
    // Rounded, as the steps hold exact fractions: four Chromium presses give 66.67, shown as 67.
    return static_cast<int>(std::lround(steps[static_cast<size_t>(presses)] * 100));
}

std::optional<int> ZoomOutPresses(BrowserZoom browser, int dpi) {
    const std::span<const double> steps = StepsOf(browser);
    for (size_t i = 0; i < steps.size(); ++i) {
        // At 120 dpi Chromium's 0.8 gives 96, so the answer is its index, 2. The margin is needed
        // because products such as 144 times 2/3 may miss 96 by a rounding error.
        if (std::abs(steps[i] * dpi - kBaseDpi) < 1e-6) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Adding half the divisor rounds to nearest: 110 dpi gives 11048 / 96 = 115, where plain division
// would give 114.
int ScalePercent(int dpi) { return (dpi * 100 + kBaseDpi / 2) / kBaseDpi; }

std::vector<int> ReadableScales(BrowserZoom browser) {
    std::vector<int> scales;
    // Steps run downwards, so the scales come out ascending: 100, 125, 200 for Firefox.
    for (double step : StepsOf(browser))
        if (const int scale = ScaleUndoneBy(step)) scales.push_back(scale);
    return scales;
}

std::string ReadableScalesText(BrowserZoom browser) {
    const std::vector<int> scales = ReadableScales(browser);
    std::string text;
    for (size_t i = 0; i < scales.size(); ++i) {
        // Only the last gap takes "or"; a single scale gets no separator.
        if (i > 0) text += i + 1 == scales.size() ? " or " : ", ";
        text += std::to_string(scales[i]);
    }
    return text + " %";
}

}  // namespace vardel
