#pragma once
// The program's one connection to the X server, with an error handler that records the
// error instead of ending the process (windows of other programs vanish at any moment,
// and a request on a window already gone fails with BadWindow). UI thread only.

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/types.h"
#include "platform/x11/x11_handles.h"

namespace vardel::x11 {

// The display named by DISPLAY; empty when it cannot be opened.
DisplayConnection OpenDisplay();

// Whether a request made since it was created failed (it waits for the server's answer).
// Errors of earlier requests that arrive meanwhile (a window of another program gone
// between two requests) are not counted: an error tells its request's serial number.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : display_(display), firstSerial_(NextRequest(display)) {}
    bool Failed() const;

private:
    Display* display_;
    unsigned long firstSerial_;
};

Atom InternAtom(Display* display, const char* name);

// A window property's items of 32-bit format (CARDINAL, WINDOW, ATOM) as longs; nothing
// when the property is missing or of another format.
std::optional<std::vector<long>> ReadLongs(Display* display, Window window, Atom property, Atom type);
// A text property (UTF8_STRING or STRING), empty when missing.
std::string ReadText(Display* display, Window window, Atom property);

// The desktop's own scale setting (the Xft.dpi resource), as toolkits and browsers scale
// by it, read afresh at each call; 0 when unset.
int XftDpi(Display* display);

// The screen's size now: the root window's, which RandR changes while the program runs
// (DisplayWidth keeps the size the connection opened with).
Size RootSize(Display* display);

// A client message of the EWMH kind to the root window, as pagers and taskbars send.
bool SendRootMessage(Display* display, Window window, Atom type, const long (&data)[5]);

}  // namespace vardel::x11
