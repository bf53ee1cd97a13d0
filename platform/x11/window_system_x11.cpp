/*
 * Answers questions about other programs' windows and asks for changes to them, through X requests
 * and the properties the window manager publishes. The root window and the atoms interned at
 * construction are the shared state; nothing about a window is cached, so a call asks the server
 * again. Another program's window may go between two requests, so a failed read becomes an empty,
 * false or default result. Changes take two routes: activation and the topmost state are messages
 * to the root, size and position are direct requests under an ErrorTrap.
 */
#include "platform/x11/window_system_x11.h"

#include <cctype>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "platform/x11/x11_display.h"

namespace vardel::x11 {
namespace {

constexpr long kIconicState = 3;       // WM_STATE's first item for an iconified window
constexpr long kSourcePager = 2;       // EWMH source indication: a pager or taskbar, the user's own act
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;

Window ToX(WindowHandle window) { return static_cast<Window>(window.value); }
WindowHandle FromX(Window window) { return WindowHandle{static_cast<uintptr_t>(window)}; }

// The limit counts a terminating zero, as a character buffer would: 256 keeps at most 255 bytes.
// Zero is handled first because maxChars - 1 would wrap to the largest size_t and cut nothing.
std::string Cut(std::string text, size_t maxChars) {
    if (maxChars == 0) return {};
    if (text.size() > maxChars - 1) text.resize(maxChars - 1);
    return text;
}

// Frees an XClassHint's strings.
struct ClassHint {
    XClassHint hint{};
    ~ClassHint() {
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
};

}  // namespace

// Interning costs a round trip per name, so it is done once here; an atom keeps its value for as
// long as the server runs.
X11WindowSystem::X11WindowSystem(Display* display)
    : display_(display),
      root_(DefaultRootWindow(display)),
      clientListStacking_(InternAtom(display, "_NET_CLIENT_LIST_STACKING")),
      clientList_(InternAtom(display, "_NET_CLIENT_LIST")),
      supportingWmCheck_(InternAtom(display, "_NET_SUPPORTING_WM_CHECK")),
      activeWindow_(InternAtom(display, "_NET_ACTIVE_WINDOW")),
      frameExtents_(InternAtom(display, "_NET_FRAME_EXTENTS")),
      wmState_(InternAtom(display, "WM_STATE")),
      netWmState_(InternAtom(display, "_NET_WM_STATE")),
      stateHidden_(InternAtom(display, "_NET_WM_STATE_HIDDEN")),
      stateAbove_(InternAtom(display, "_NET_WM_STATE_ABOVE")),
      netWmName_(InternAtom(display, "_NET_WM_NAME")),
      workArea_(InternAtom(display, "_NET_WORKAREA")),
      currentDesktop_(InternAtom(display, "_NET_CURRENT_DESKTOP")),
      windowType_(InternAtom(display, "_NET_WM_WINDOW_TYPE")),
      typeDock_(InternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK")),
      typeDesktop_(InternAtom(display, "_NET_WM_WINDOW_TYPE_DESKTOP")) {}

std::vector<WindowHandle> X11WindowSystem::TopLevelWindows() const {
    // The manager lists its clients bottom first.
    auto clients = ReadLongs(display_, root_, clientListStacking_, XA_WINDOW);
    // Only a missing property leads here, not an empty one. This list is in the order of mapping,
    // so its reversed form puts the newest client first instead of the topmost.
    if (!clients) clients = ReadLongs(display_, root_, clientList_, XA_WINDOW);
    std::vector<WindowHandle> windows;
    if (!clients) return windows;
    for (auto it = clients->rbegin(); it != clients->rend(); ++it) windows.push_back(FromX(static_cast<Window>(*it)));
    return windows;
}

// An empty answer means one of the lists could be read, even if it holds no windows; otherwise the
// text gives the reason.
std::string X11WindowSystem::WindowListMissing() const {
    if (ReadLongs(display_, root_, clientListStacking_, XA_WINDOW) || ReadLongs(display_, root_, clientList_, XA_WINDOW)) {
        return {};
    }
    // A manager's check window names itself as well; a root property left by a manager
    // that has gone names a window gone with it.
    const auto check = ReadLongs(display_, root_, supportingWmCheck_, XA_WINDOW);
    const auto self =
        check && !check->empty() ? ReadLongs(display_, static_cast<Window>(check->front()), supportingWmCheck_, XA_WINDOW)
                                 : std::nullopt;
    if (!self || self->empty() || self->front() != check->front()) return "no window manager (_NET_SUPPORTING_WM_CHECK)";
    return "the window manager sets no _NET_CLIENT_LIST";
}

// Walks the tree with an explicit stack instead of recursion. For a parent with children A and B
// the result is A, B, then B's subtree, then A's; the parent itself is not included.
std::vector<WindowHandle> X11WindowSystem::Descendants(WindowHandle parent) const {
    std::vector<WindowHandle> found;
    std::vector<Window> pending{ToX(parent)};
    while (!pending.empty()) {
        const Window window = pending.back();
        pending.pop_back();
        Window rootReturn = 0;
        Window parentReturn = 0;
        Window* children = nullptr;
        unsigned count = 0;
        // A window destroyed since it was listed fails here and is skipped, while the rest of the
        // walk goes on.
        if (!XQueryTree(display_, window, &rootReturn, &parentReturn, &children, &count)) continue;
        for (unsigned i = 0; i < count; ++i) {
            found.push_back(FromX(children[i]));
            pending.push_back(children[i]);
        }
        if (children) XFree(children);
    }
    return found;
}

bool X11WindowSystem::IsWindow(WindowHandle window) const {
    XWindowAttributes attributes{};
    return window && XGetWindowAttributes(display_, ToX(window), &attributes) != 0;
}

bool X11WindowSystem::IsVisible(WindowHandle window) const {
    XWindowAttributes attributes{};
    if (!window || !XGetWindowAttributes(display_, ToX(window), &attributes)) return false;
    // A minimised window is unmapped by the manager but still "visible" in the port's sense.
    return attributes.map_state == IsViewable || IsMinimised(window);
}

// Two conventions are tried: the EWMH hidden state, then the older WM_STATE property, whose type
// is the atom of the same name, hence wmState_ passed twice.
bool X11WindowSystem::IsMinimised(WindowHandle window) const {
    if (!window) return false;
    if (HasState(ToX(window), stateHidden_)) return true;
    const auto state = ReadLongs(display_, ToX(window), wmState_, wmState_);
    return state && !state->empty() && (*state)[0] == kIconicState;
}

std::string X11WindowSystem::Title(WindowHandle window, size_t maxChars) const {
    if (!window) return {};
    std::string title = ReadText(display_, ToX(window), netWmName_);
    if (title.empty()) title = ReadText(display_, ToX(window), XA_WM_NAME);
    return Cut(std::move(title), maxChars);
}

std::string X11WindowSystem::ClassName(WindowHandle window, size_t maxChars) const {
    // The wrapper frees the strings on each return below; Cut has by then copied the text into its
    // own std::string.
    ClassHint hint;
    if (!window || !XGetClassHint(display_, ToX(window), &hint.hint)) return {};
    if (hint.hint.res_class && *hint.hint.res_class) return Cut(hint.hint.res_class, maxChars);
    return Cut(hint.hint.res_name ? hint.hint.res_name : "", maxChars);
}

// The property's order is left, right, top, bottom, the order in which Extents declares its
// fields. A window without the property gets zeros, so its outer rectangle is its client area.
X11WindowSystem::Extents X11WindowSystem::FrameExtents(Window window) const {
    const auto extents = ReadLongs(display_, window, frameExtents_, XA_CARDINAL);
    if (!extents || extents->size() < 4) return {};
    return Extents{static_cast<int32_t>((*extents)[0]), static_cast<int32_t>((*extents)[1]),
                   static_cast<int32_t>((*extents)[2]), static_cast<int32_t>((*extents)[3])};
}

std::optional<Rect> X11WindowSystem::OuterRect(WindowHandle window) const {
    XWindowAttributes attributes{};
    if (!window || !XGetWindowAttributes(display_, ToX(window), &attributes)) return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display_, ToX(window), root_, 0, 0, &x, &y, &child)) return std::nullopt;
    const Extents frame = FrameExtents(ToX(window));
    // The right and bottom edges are exclusive. A client at (100, 130) of 800 x 600 with a frame
    // of 1 left, 1 right, 30 top and 1 bottom gives 99, 100, 901, 731.
    return Rect{x - frame.left, y - frame.top, x + attributes.width + frame.right, y + attributes.height + frame.bottom};
}

std::optional<Point> X11WindowSystem::ClientOrigin(WindowHandle window) const {
    int x = 0;
    int y = 0;
    Window child = 0;
    if (!window || !XTranslateCoordinates(display_, ToX(window), root_, 0, 0, &x, &y, &child)) return std::nullopt;
    return Point{x, y};
}

WindowHandle X11WindowSystem::DesktopWindow() const { return FromX(root_); }

WindowHandle X11WindowSystem::ForegroundWindow() const {
    const auto active = ReadLongs(display_, root_, activeWindow_, XA_WINDOW);
    if (!active || active->empty()) return {};
    return FromX(static_cast<Window>((*active)[0]));
}

bool X11WindowSystem::SetForegroundWindow(WindowHandle window) {
    if (!IsWindow(window)) return false;
    // True says that the message was sent, not that the window became active: the manager decides
    // that later.
    return SendRootMessage(display_, ToX(window), activeWindow_, {kSourcePager, CurrentTime, 0, 0, 0});
}

// Climbs from parent to parent until the next step would be the root. A parent of 0 means that the
// window is the root itself; 0 is returned when a window on the way has gone.
Window X11WindowSystem::FrameOf(Window window) const {
    for (;;) {
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, window, &rootReturn, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root_ || parent == 0) return window;
        window = parent;
    }
}

WindowHandle X11WindowSystem::WindowAt(Point screenPoint) const {
    int x = 0;
    int y = 0;
    Window top = 0;
    // Translating from the root to itself leaves the point as it is; the call is made for its last
    // result, the root's mapped child containing the point.
    if (!XTranslateCoordinates(display_, root_, root_, screenPoint.x, screenPoint.y, &x, &y, &top) || !top)
        return DesktopWindow();
    for (WindowHandle client : TopLevelWindows()) {
        // A manager usually puts a client inside a frame window, so the child found above is
        // rarely the client itself. A client that has gone gives 0, which cannot match because top
        // is not zero here.
        if (FrameOf(ToX(client)) == top) return client;
    }
    return FromX(top);
}

bool X11WindowSystem::IsShellWindow(WindowHandle window) const {
    // Covers two cases at once: a null handle gives false, the root gives true.
    if (!window || ToX(window) == root_) return static_cast<bool>(window);
    const auto types = ReadLongs(display_, ToX(window), windowType_, XA_ATOM);
    if (!types) return false;
    for (long type : *types)
        if (static_cast<Atom>(type) == typeDock_ || static_cast<Atom>(type) == typeDesktop_) return true;
    return false;
}

WindowHandle X11WindowSystem::Parent(WindowHandle) const { return {}; }

bool X11WindowSystem::Resize(WindowHandle window, Size outerSize) {
    if (!IsWindow(window)) return false;
    const Extents frame = FrameExtents(ToX(window));
    // The reverse of OuterRect's sum, since X sizes the client without its frame: 802 x 631
    // outside, with 1 left, 1 right, 30 top and 1 bottom, asks for 800 x 600. Zero or less is
    // refused below, as it would become a huge number when cast to unsigned.
    const int width = outerSize.width - frame.left - frame.right;
    const int height = outerSize.height - frame.top - frame.bottom;
    if (width <= 0 || height <= 0) return false;
    const ErrorTrap trap(display_);
    XResizeWindow(display_, ToX(window), static_cast<unsigned>(width), static_cast<unsigned>(height));
    return !trap.Failed();
}

bool X11WindowSystem::MoveOuter(WindowHandle window, Point topLeft) {
    if (!IsWindow(window)) return false;
    // The manager places the frame so that the client lands at the requested point
    // shifted by the frame (the window's gravity), so the frame's corner is asked for.
    const ErrorTrap trap(display_);
    XMoveWindow(display_, ToX(window), topLeft.x, topLeft.y);
    // Waits for the server and tells whether it rejected the request; a manager that intercepts
    // the move may still choose another place.
    return !trap.Failed();
}

bool X11WindowSystem::HasState(Window window, Atom state) const {
    const auto states = ReadLongs(display_, window, netWmState_, XA_ATOM);
    if (!states) return false;
    for (long s : *states)
        if (static_cast<Atom>(s) == state) return true;
    return false;
}

bool X11WindowSystem::IsTopMost(WindowHandle window) const { return window && HasState(ToX(window), stateAbove_); }

bool X11WindowSystem::SetTopMost(WindowHandle window, bool above) {
    if (!IsWindow(window)) return false;
    // The manager maintains this property for mapped windows, so the change is requested instead
    // of written. The items are the action, the state, no second state, and the source.
    return SendRootMessage(display_, ToX(window), netWmState_,
                           {above ? kStateAdd : kStateRemove, static_cast<long>(stateAbove_), 0, kSourcePager, 0});
}

int X11WindowSystem::MonitorDpi(WindowHandle) const {
    const int dpi = XftDpi(display_);
    return dpi > 0 ? dpi : kDefaultDpi;
}

std::optional<Rect> X11WindowSystem::MonitorWorkArea(WindowHandle) const {
    const auto areas = ReadLongs(display_, root_, workArea_, XA_CARDINAL);
    const auto desktop = ReadLongs(display_, root_, currentDesktop_, XA_CARDINAL);
    const size_t index = desktop && !desktop->empty() ? static_cast<size_t>((*desktop)[0]) : 0;
    // The property holds four numbers per desktop: x, y, width, height. Desktop 1 needs eight
    // items and starts at item 4; 0, 27, 1920, 1053 becomes the edges 0, 27, 1920, 1080. With too
    // few items the whole root is used.
    if (areas && areas->size() >= 4 * (index + 1)) {
        const long* a = areas->data() + 4 * index;
        return Rect{static_cast<int32_t>(a[0]), static_cast<int32_t>(a[1]), static_cast<int32_t>(a[0] + a[2]),
                    static_cast<int32_t>(a[1] + a[3])};
    }
    const Size screen = RootSize(display_);
    return Rect{0, 0, screen.width, screen.height};
}

std::string X11WindowSystem::ProgramName(WindowHandle window) const {
    std::string name = ClassName(window, 256);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace vardel::x11
