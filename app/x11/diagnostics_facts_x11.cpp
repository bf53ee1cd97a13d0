/*
 * Collects the screen layout and the player's identifying texts, each paired with the placeholder
 * that stands in for it. ReadDisplays settles the system-wide resolution first, because it serves
 * as the fallback for each monitor without a known physical size. A failed query costs only its
 * own part: without monitors the whole screen is listed as one, and a failed account or host
 * lookup adds no text.
 */
#include "app/x11/diagnostics_facts_x11.h"

#include <X11/extensions/Xrandr.h>
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/x11/x11_display.h"
#include "platform/x11/x11_handles.h"

namespace vardel::x11 {
namespace {

constexpr double kMillimetresAnInch = 25.4;

inline void FreeMonitors(XRRMonitorInfo* monitors) { XRRFreeMonitors(monitors); }
using OwnedMonitors = Owned<XRRMonitorInfo*, FreeMonitors>;

// Pixels an inch of `pixels` over `millimetres`; `otherwise` when the size is unknown.
int PixelsAnInch(int pixels, int millimetres, int otherwise) {
    // A monitor may report 0 mm, which would otherwise be a division by zero below.
    if (pixels <= 0 || millimetres <= 0) return otherwise;
    // 1920 pixels over 508 mm give 1920 * 25.4 / 508 = 96.
    return static_cast<int>(std::lround(pixels * kMillimetresAnInch / millimetres));
}

// XRandR's monitors (version 1.5 on); empty when the server has no such extension.
std::vector<DisplayFacts::Monitor> RandrMonitors(Display* display, Window root, int systemDpi) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // The order matters: the version may be asked only once the extension is known to be there.
    // Version 1.5 becomes 105 and passes, 1.4 becomes 104 and does not.
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor) ||
        major * 100 + minor < 105)
        return {};
    int count = 0;
    // True asks for active monitors only. The result is one array, so it is freed as a whole and
    // indexed below.
    const OwnedMonitors monitors{XRRGetMonitors(display, root, True, &count)};
    std::vector<DisplayFacts::Monitor> list;
    for (int i = 0; monitors && i < count; ++i) {
        const XRRMonitorInfo& info = monitors.get()[i];
        DisplayFacts::Monitor m;
        m.rect = Rect{info.x, info.y, info.x + info.width, info.y + info.height};
        m.dpiX = PixelsAnInch(info.width, info.mwidth, systemDpi);
        m.dpiY = PixelsAnInch(info.height, info.mheight, systemDpi);
        m.primary = info.primary != 0;
        list.push_back(m);
    }
    return list;
}

DisplayFacts ReadDisplays(Display* display) {
    DisplayFacts displays;
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    displays.virtualScreen = Rect{0, 0, width, height};
    const int xft = XftDpi(display);
    // The Xft setting goes before the physical size. When neither is known, the value DisplayFacts
    // starts with stays.
    displays.systemDpi = xft > 0 ? xft : PixelsAnInch(width, DisplayWidthMM(display, screen), displays.systemDpi);
    displays.monitors = RandrMonitors(display, RootWindow(display, screen), displays.systemDpi);
    if (displays.monitors.empty()) {
        displays.monitors.push_back(DisplayFacts::Monitor{displays.virtualScreen, displays.systemDpi,
                                                          PixelsAnInch(height, DisplayHeightMM(display, screen),
                                                                       displays.systemDpi),
                                                          true});
    }
    return displays;
}

void AddPrivateTexts(DiagnosticsFacts& facts) {
    // getpwuid_r stores the strings in the buffer and points the entry's fields at them, so both
    // must live until the fields are read.
    passwd entry{};
    passwd* found = nullptr;
    const long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no figure, hence the fixed size. If the entry does not fit, the
    // call fails and no account text is added.
    std::vector<char> buffer(static_cast<size_t>(bufferSize > 0 ? bufferSize : 16'384));
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        if (found->pw_name) facts.privateTexts.emplace_back(found->pw_name, kUserPlaceholder);
        if (found->pw_dir) facts.privateTexts.emplace_back(found->pw_dir, kHomePlaceholder);
        // The full name: the first field of the comment field.
        if (found->pw_gecos) {
            const std::string gecos = found->pw_gecos;
            // Without a comma, find returns npos and substr takes the whole field; "Full Name,Room
            // 5" gives "Full Name".
            facts.privateTexts.emplace_back(gecos.substr(0, gecos.find(',')), kUserPlaceholder);
        }
    }
    // Zeroed and offered one byte short, so a name cut to fit still ends in a zero.
    char host[256]{};
    if (gethostname(host, sizeof host - 1) == 0) facts.privateTexts.emplace_back(host, kMachinePlaceholder);
}

}  // namespace

DiagnosticsFacts ReadDiagnosticsFacts(Display* display, const std::filesystem::path& logFolder) {
    DiagnosticsFacts facts;
    facts.displays = ReadDisplays(display);
    AddPrivateTexts(facts);
    facts.logFolder = logFolder;
    return facts;
}

}  // namespace vardel::x11
