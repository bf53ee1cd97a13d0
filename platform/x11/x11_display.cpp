/*
 * Wraps the Xlib calls that the window code shares: opening the connection, noticing failed
 * requests, reading properties and sending messages to the root. Errors arrive asynchronously, so
 * the handler set by OpenDisplay notes the failed request's serial and ErrorTrap compares it with
 * the serial at its own creation. Property readers copy the data into standard containers and free
 * Xlib's memory on every return.
 */
#include "platform/x11/x11_display.h"

#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>

namespace vardel::x11 {
namespace {

unsigned long lastErrorSerial = 0;  // of the latest error reported; serials only grow

// Replaces Xlib's default handler, which ends the process; Xlib ignores the returned value.
int RecordError(Display*, XErrorEvent* error) {
    lastErrorSerial = error->serial;
    return 0;
}

// Frees what XGetWindowProperty returned.
struct PropertyData {
    unsigned char* data = nullptr;
    ~PropertyData() {
        if (data) XFree(data);
    }
};

}  // namespace

DisplayConnection OpenDisplay() {
    DisplayConnection display{XOpenDisplay(nullptr)};
    if (display) XSetErrorHandler(RecordError);
    return display;
}

bool ErrorTrap::Failed() const {
    // Errors come in with later replies, so this round trip brings in those of the requests made
    // so far. For a trap created at serial 120, an error of request 119 does not count and one of
    // 121 does.
    XSync(display_, False);
    return lastErrorSerial >= firstSerial_;
}

Atom InternAtom(Display* display, const char* name) { return XInternAtom(display, name, False); }

std::optional<std::vector<long>> ReadLongs(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    PropertyData data;
    // The length is in 32-bit units, so at most 65,536 items are read. With a different type the
    // call succeeds but returns no items, hence the check of actualType.
    if (XGetWindowProperty(display, window, property, 0, 0x10000, False, type, &actualType, &format, &count, &remaining,
                           &data.data) != Success ||
        actualType != type || format != 32 || !data.data) {
        return std::nullopt;
    }
    // Xlib hands 32-bit items out as longs.
    const auto* items = reinterpret_cast<const long*>(data.data);
    // An existing property without items gives an empty vector, not nullopt, so callers must check
    // for both before taking the first item.
    return std::vector<long>(items, items + count);
}

std::string ReadText(Display* display, Window window, Atom property) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    PropertyData data;
    if (XGetWindowProperty(display, window, property, 0, 0x10000, False, AnyPropertyType, &actualType, &format, &count,
                           &remaining, &data.data) != Success ||
        format != 8 || !data.data) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(data.data), count);
}

Size RootSize(Display* display) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, DefaultRootWindow(display), &attributes)) return Size{attributes.width, attributes.height};
    const int screen = DefaultScreen(display);
    return Size{DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

bool SendRootMessage(Display* display, Window window, Atom type, const long (&data)[5]) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    // The event names the window concerned but is sent to the root, where the manager listens
    // through the substructure masks.
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = data[i];
    const Window root = DefaultRootWindow(display);
    const bool sent = XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event) != 0;
    // No reply is awaited, so without the flush the message could stay in Xlib's output buffer.
    XFlush(display);
    return sent;
}

namespace {
inline void DestroyDatabase(XrmDatabase database) { XrmDestroyDatabase(database); }
using OwnedDatabase = Owned<XrmDatabase, DestroyDatabase>;
}  // namespace

int XftDpi(Display* display) {
    // The root's property as it is now: XResourceManagerString keeps the text the
    // connection found when it opened, and a desktop changes its scale while we run.
    const std::string resources = ReadText(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER);
    if (resources.empty()) return 0;
    XrmInitialize();
    const OwnedDatabase database{XrmGetStringDatabase(resources.c_str())};
    if (!database) return 0;
    char* type = nullptr;
    XrmValue value{};
    if (!XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) || !value.addr) return 0;
    const double dpi = std::strtod(value.addr, nullptr);
    // "96.4" gives 96; text that is no number parses as 0 and counts as unset. The bounds also
    // keep infinity and NaN away from the rounding.
    return dpi > 0 && dpi < 10'000 ? static_cast<int>(std::lround(dpi)) : 0;
}

}  // namespace vardel::x11
