/*
 * Keeps a tree of simulated windows in a map by handle, with a separate Z-order for the top-level
 * ones, and derives the rest from these. Capture paints the shown windows from the bottom up into
 * an image, and WindowAt searches the same order from the top down, so what is hit is what is
 * seen. Injected input passes through Record, which stamps it with time, cursor and window, logs
 * it, tells the listener and then hands button and key records to a window's handler. Handlers are
 * copied before they run, because they may change or close the windows they belong to.
 */
#include "platform/sim/sim_desktop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vardel::sim {
namespace {

// The limit counts a terminating null, as the system's text buffers do, so a limit of 4 turns
// "abcdef" into "abc" and a limit of 1 gives an empty text.
std::string Truncated(const std::string& text, size_t maxChars) {
    if (maxChars == 0) return {};
    return text.substr(0, std::min(text.size(), maxChars - 1));
}

// Intersection of an exclusive window rectangle with an inclusive clip rectangle, as an
// inclusive rectangle; empty when they do not meet.
Rect Overlap(const Rect& exclusive, const Rect& inclusiveClip) {
    // An exclusive right or bottom edge lies one past the last pixel, hence the - 1: a window from
    // 0 to 100 against a clip from 50 to 200 gives 50 to 99.
    return Rect{std::max(exclusive.left, inclusiveClip.left), std::max(exclusive.top, inclusiveClip.top),
                std::min(exclusive.right - 1, inclusiveClip.right), std::min(exclusive.bottom - 1, inclusiveClip.bottom)};
}

// The bytes of screen pixel (sx, sy) in a capture of the inclusive screen rectangle `shot`.
uint8_t* CapturePixel(CxImage& out, const Rect& shot, int32_t sx, int32_t sy) {
    const auto row = static_cast<uint32_t>(static_cast<int32_t>(out.Height()) - 1 - (sy - shot.top));
    return out.RowPointer(row) + ptrdiff_t{3} * (sx - shot.left);
}

// Writes the first line pixel by pixel and copies it to the lines below. The area must not be
// empty and must lie inside `shot`, since nothing is clipped here.
void FillArea(CxImage& out, const Rect& shot, const Rect& area, ColourRef colour) {
    const size_t rowBytes = size_t{3} * static_cast<size_t>(area.InclusiveWidth());
    const uint8_t* firstRow = CapturePixel(out, shot, area.left, area.top);
    for (int32_t sy = area.top; sy <= area.bottom; ++sy) {
        uint8_t* p = CapturePixel(out, shot, area.left, sy);
        if (sy != area.top) {
            std::memcpy(p, firstRow, rowBytes);
            continue;
        }
        for (int32_t sx = area.left; sx <= area.right; ++sx, p += 3) {
            p[0] = BlueOf(colour);
            p[1] = GreenOf(colour);
            p[2] = RedOf(colour);
        }
    }
}

}  // namespace

// The clock is held by reference and must outlive the desktop. The work area is copied from the
// virtual screen, which works because virtualScreen_ is declared, and so initialised, before
// workArea_.
SimDesktop::SimDesktop(const Clock& clock, Size primaryScreen)
    : clock_(clock),
      primary_(primaryScreen),
      virtualScreen_{0, 0, primaryScreen.width, primaryScreen.height},
      workArea_(virtualScreen_) {}

SimDesktop::Window* SimDesktop::Find(WindowHandle window) {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

const SimDesktop::Window* SimDesktop::Find(WindowHandle window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

WindowHandle SimDesktop::Add(WindowHandle parent, const SimWindowSpec& spec) {
    const WindowHandle handle{nextHandle_};
    // Handles are not reused after a window closes, so a stale handle finds nothing rather than a
    // newer window. Starting at 0x100 also keeps them apart from kDesktop, which is 1.
    nextHandle_ += 4;
    windows_[handle] = Window{spec, parent, {}, std::nullopt, {}, {}, {}, false, false, {}};
    return handle;
}

WindowHandle SimDesktop::CreateTopLevel(const SimWindowSpec& spec) {
    const WindowHandle handle = Add(WindowHandle{}, spec);
    zOrder_.push_back(handle);
    BringToTop(handle);
    return handle;
}

// The new child goes above its siblings, and its rectangle is in screen coordinates like its
// parent's. An unknown parent gives a null handle, and so does the desktop, which has no entry in
// the map.
WindowHandle SimDesktop::CreateChild(WindowHandle parent, const SimWindowSpec& spec) {
    if (!Find(parent)) return WindowHandle{};
    const WindowHandle handle = Add(parent, spec);
    Find(parent)->children.push_back(handle);
    return handle;
}

void SimDesktop::Close(WindowHandle window) {
    Window* w = Find(window);
    if (!w) return;
    // Works on a copy of the list, because each child removes itself from its parent's list as it
    // closes.
    for (WindowHandle child : std::vector<WindowHandle>(w->children)) Close(child);
    if (Window* parent = Find(w->parent)) std::erase(parent->children, window);
    std::erase(zOrder_, window);
    // No other window takes over the foreground, so key records reach nobody until one is set.
    if (foreground_ == window) foreground_ = WindowHandle{};
    windows_.erase(window);
}

void SimDesktop::Move(WindowHandle window, Point topLeft) {
    if (Window* w = Find(window)) {
        const Rect r = w->spec.rect;
        SetRect(window, Rect{topLeft.x, topLeft.y, topLeft.x + r.Width(), topLeft.y + r.Height()});
    }
}

// Descendants shift by the change of the top-left corner: a move from (100, 100) to (130, 90)
// shifts them by (30, -10), and a change of size alone leaves them in place. Unlike Resize, this
// does not call the resize handler.
void SimDesktop::SetRect(WindowHandle window, const Rect& rect) {
    Window* w = Find(window);
    if (!w) return;
    // Children keep their place relative to the window.
    const int32_t dx = rect.left - w->spec.rect.left;
    const int32_t dy = rect.top - w->spec.rect.top;
    w->spec.rect = rect;
    for (WindowHandle child : w->children) {
        if (const Window* c = Find(child)) {
            const Rect cr = c->spec.rect;
            SetRect(child, Rect{cr.left + dx, cr.top + dy, cr.right + dx, cr.bottom + dy});
        }
    }
}

// An unknown handle is ignored, as in the other setters. Children keep their own flag while the
// parent is hidden, so they come back with it as they were.
void SimDesktop::SetVisible(WindowHandle window, bool visible) {
    if (Window* w = Find(window)) w->spec.visible = visible;
}

void SimDesktop::SetMinimised(WindowHandle window, bool minimised) {
    if (Window* w = Find(window)) w->spec.minimised = minimised;
}

void SimDesktop::SetTitle(WindowHandle window, const std::string& title) {
    if (Window* w = Find(window)) w->spec.title = title;
}

// A child's handle raises the top-level window it sits in. That window leaves the order before its
// new place is looked for, so that it cannot be found as its own neighbour.
void SimDesktop::BringToTop(WindowHandle window) {
    const WindowHandle top = TopLevelOf(window);
    if (!top) return;
    std::erase(zOrder_, top);
    // A window that is not top-most goes right below the last top-most one.
    const auto place = IsTopMost(top) ? zOrder_.begin()
                                      : std::find_if(zOrder_.begin(), zOrder_.end(),
                                                     [this](WindowHandle w) { return !IsTopMost(w); });
    zOrder_.insert(place, top);
    // Owned windows stay above their owner.
    std::vector<WindowHandle> owned;
    for (WindowHandle w : zOrder_)
        if (Find(w)->spec.owner == top) owned.push_back(w);
    // Raised from the lowest to the highest, so they keep their order among themselves: with A
    // above B, B is raised first and A then lands above it. The list is gathered beforehand
    // because each call reorders zOrder_ and raises that window's own owned windows in turn.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) BringToTop(*it);
}

void SimDesktop::SetTopMost(WindowHandle window, bool topMost) {
    Window* w = Find(window);
    if (!w || w->parent) return;
    w->spec.topMost = topMost;
    // Moves the window into the band it now belongs to; one that stops being top-most lands right
    // below those that still are.
    BringToTop(window);
}

void SimDesktop::SetInvisibleBorder(WindowHandle window, int32_t border) {
    if (Window* w = Find(window)) w->spec.invisibleBorder = border;
}

bool SimDesktop::IsTopMost(WindowHandle window) const {
    const Window* w = Find(window);
    return w && !w->parent && w->spec.topMost;
}

std::optional<Rect> SimDesktop::MonitorWorkArea(WindowHandle window) const {
    if (!IsWindow(window)) return std::nullopt;
    return workArea_;
}

void SimDesktop::SetPicture(WindowHandle window, CxImage picture) {
    if (Window* w = Find(window)) w->picture = std::move(picture);
}

void SimDesktop::SetFill(WindowHandle window, ColourRef fill) {
    if (Window* w = Find(window)) w->spec.fill = fill;
}

void SimDesktop::SetInputHandler(WindowHandle window, InputHandler handler) {
    if (Window* w = Find(window)) w->onInput = std::move(handler);
}

void SimDesktop::SetResizeHandler(WindowHandle window, ResizeHandler handler) {
    if (Window* w = Find(window)) w->onResize = std::move(handler);
}

// Only the held state changes, which IsKeyDown reports. No event is recorded and no window's
// handler is called, unlike an injected button.
void SimDesktop::PressPhysicalButton(MouseButton button, bool down) { physicalDown_[ButtonKey(button)] = down; }

std::vector<WindowHandle> SimDesktop::TopLevelWindows() const {
    if (!windowListMissing_.empty()) return {};
    // Top first, with hidden and minimised windows included.
    return zOrder_;
}

// Depth first: each child is followed directly by its own descendants, and siblings come bottom
// first.
std::vector<WindowHandle> SimDesktop::Descendants(WindowHandle parent) const {
    std::vector<WindowHandle> out;
    const Window* w = Find(parent);
    if (!w) return out;
    for (WindowHandle child : w->children) {
        out.push_back(child);
        const auto grandchildren = Descendants(child);
        out.insert(out.end(), grandchildren.begin(), grandchildren.end());
    }
    return out;
}

bool SimDesktop::IsWindow(WindowHandle window) const { return window == kDesktop || Find(window) != nullptr; }

// A minimised window still counts as visible here; IsShown is the test that excludes it.
bool SimDesktop::IsVisible(WindowHandle window) const {
    if (window == kDesktop) return true;
    const Window* w = Find(window);
    // A child is visible only while all its ancestors are.
    return w && w->spec.visible && (!w->parent || IsVisible(w->parent));
}

bool SimDesktop::IsMinimised(WindowHandle window) const {
    const Window* w = Find(window);
    return w && w->spec.minimised;
}

std::string SimDesktop::Title(WindowHandle window, size_t maxChars) const {
    const Window* w = Find(window);
    return w ? Truncated(w->spec.title, maxChars) : std::string{};
}

std::string SimDesktop::ClassName(WindowHandle window, size_t maxChars) const {
    // The class name Windows gives its desktop window.
    if (window == kDesktop) return Truncated("#32769", maxChars);
    const Window* w = Find(window);
    return w ? Truncated(w->spec.className, maxChars) : std::string{};
}

std::optional<Rect> SimDesktop::OuterRect(WindowHandle window) const {
    if (window == kDesktop) return virtualScreen_;
    const Window* w = Find(window);
    if (!w) return std::nullopt;
    return w->spec.rect;
}

// The top edge has no undrawn border: a window of 0, 0, 800, 600 with a border of 7 gives 7, 0,
// 793, 593. The desktop and unknown handles are left to OuterRect.
std::optional<Rect> SimDesktop::VisibleFrame(WindowHandle window) const {
    const Window* w = Find(window);
    if (!w) return OuterRect(window);
    const Rect& r = w->spec.rect;
    const int32_t border = w->spec.invisibleBorder;
    return Rect{r.left + border, r.top, r.right - border, r.bottom - border};
}

// A child's handle activates its top-level window. The desktop has no top-level window in the map,
// so it is refused like an unknown handle.
bool SimDesktop::SetForegroundWindow(WindowHandle window) {
    const WindowHandle top = TopLevelOf(window);
    if (foregroundRefused_ || !top) return false;
    foreground_ = top;
    BringToTop(top);
    return true;
}

WindowHandle SimDesktop::TopLevelOf(WindowHandle window) const {
    const Window* w = Find(window);
    while (w && w->parent) {
        window = w->parent;
        w = Find(window);
    }
    return w ? window : WindowHandle{};
}

// Looks at this window alone, not its ancestors. Painting and hit testing go from the top-level
// window down and stop at one that is not shown, so a hidden parent already cuts off its children.
bool SimDesktop::IsShown(WindowHandle window) const {
    const Window* w = Find(window);
    return w && w->spec.visible && !w->spec.minimised;
}

// The window must exist. Children are stored bottom first, so walking backwards meets the
// frontmost sibling first. A child is reached only through a point inside its parent, which
// matches the clipping in Paint.
WindowHandle SimDesktop::DeepestChildAt(WindowHandle window, Point screenPoint) const {
    const Window* w = Find(window);
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        if (IsShown(*it) && Find(*it)->spec.rect.ContainsExclusive(screenPoint))
            return DeepestChildAt(*it, screenPoint);
    }
    return window;
}

WindowHandle SimDesktop::WindowAt(Point screenPoint) const {
    for (WindowHandle top : zOrder_) {
        if (IsShown(top) && Find(top)->spec.rect.ContainsExclusive(screenPoint))
            return DeepestChildAt(top, screenPoint);
    }
    return kDesktop;
}

WindowHandle SimDesktop::Parent(WindowHandle window) const {
    const Window* w = Find(window);
    if (!w) return WindowHandle{};
    // A top-level window reports its owner, or a null handle when it has none.
    return w->parent ? w->parent : w->spec.owner;
}

bool SimDesktop::IsShellWindow(WindowHandle window) const {
    const Window* w = Find(window);
    return window == kDesktop || (w && w->spec.shell);
}

// A negative size is refused and zero is accepted. The top-left corner and the children stay where
// they are.
bool SimDesktop::Resize(WindowHandle window, Size outerSize) {
    Window* w = Find(window);
    if (!w || outerSize.width < 0 || outerSize.height < 0) return false;
    Rect& r = w->spec.rect;
    r.right = r.left + outerSize.width;
    r.bottom = r.top + outerSize.height;
    if (w->onResize) {
        // The new size is already in place when the handler runs. The copy keeps the function
        // alive if the handler closes the window or replaces itself; `w` and `r` must not be used
        // after the call.
        ResizeHandler handler = w->onResize;
        handler(outerSize);
    }
    return true;
}

// The window must exist and `clip` must lie inside `shot`. `shot` stays the same through the
// recursion and fixes where a pixel lands in the image, while `clip` shrinks to the parent's area
// at each level.
void SimDesktop::Paint(WindowHandle window, const Rect& shot, const Rect& clip, CxImage& out) const {
    const Window* w = Find(window);
    const Rect& r = w->spec.rect;
    const Rect area = Overlap(r, clip);
    if (area.IsInclusiveEmpty()) return;

    Rect shown{area.left, area.top, area.left - 1, area.top - 1};  // nothing of the picture yet
    if (w->picture && !w->picture->IsEmpty()) {
        const CxImage& picture = *w->picture;
        shown = Overlap(Rect{r.left, r.top, r.left + static_cast<int32_t>(picture.Width()),
                             r.top + static_cast<int32_t>(picture.Height())},
                        area);
        const auto pictureRow = [&](int32_t sy) { return static_cast<int32_t>(picture.Height()) - 1 - (sy - r.top); };
        for (int32_t sy = shown.top; sy <= shown.bottom && !shown.IsInclusiveEmpty(); ++sy) {
            uint8_t* to = CapturePixel(out, shot, shown.left, sy);
            // A picture without a palette must have three bytes a pixel, since its lines are
            // copied as they are.
            if (!picture.HasPalette()) {
                // Same layout: blue, green, red.
                std::memcpy(to, picture.RowPointer(static_cast<uint32_t>(pictureRow(sy))) + ptrdiff_t{3} * (shown.left - r.left),
                            size_t{3} * static_cast<size_t>(shown.InclusiveWidth()));
                continue;
            }
            // With a palette the stored values are indices, so each pixel's colour is looked up.
            for (int32_t sx = shown.left; sx <= shown.right; ++sx, to += 3) {
                const RgbQuad c = picture.PixelColour(sx - r.left, pictureRow(sy));
                to[0] = c.blue;
                to[1] = c.green;
                to[2] = c.red;
            }
        }
    }
    // The window's own colour where its picture does not reach.
    if (shown.IsInclusiveEmpty()) {
        FillArea(out, shot, area, w->spec.fill);
    } else {
        const Rect bands[] = {{area.left, area.top, area.right, shown.top - 1},
                              {area.left, shown.bottom + 1, area.right, area.bottom},
                              {area.left, shown.top, shown.left - 1, shown.bottom},
                              {shown.right + 1, shown.top, area.right, shown.bottom}};
        for (const Rect& band : bands) {
            if (!band.IsInclusiveEmpty()) FillArea(out, shot, band, w->spec.fill);
        }
    }
    // Painted after the window's own surface and bottom first, so the frontmost sibling ends on
    // top. Passing `area` cuts off what hangs outside the parent.
    for (WindowHandle child : w->children) {
        if (IsShown(child)) Paint(child, shot, area, out);
    }
}

void SimDesktop::SetRepaintHandler(WindowHandle window, RepaintHandler handler) {
    if (Window* w = Find(window)) w->onRepaint = std::move(handler);
}

bool SimDesktop::Capture(const Rect& r, CxImage& out) {
    if (captureListener_) captureListener_(r);
    if (captureFails_ || r.IsInclusiveEmpty()) {
        out.Release();
        return false;
    }
    std::vector<RepaintHandler> repaints;  // a handler may change the windows
    for (const auto& [handle, w] : windows_)
        if (w.onRepaint && !w.hung) repaints.push_back(w.onRepaint);
    // Run before anything is painted, so the image shows the windows as the handlers leave them. A
    // capture that failed above does not get here.
    for (const RepaintHandler& repaint : repaints) repaint();
    if (!out.CreateOrKeep(static_cast<uint32_t>(r.InclusiveWidth()), static_cast<uint32_t>(r.InclusiveHeight()), 24)) {
        out.Release();
        return false;
    }
    const Rect desktop = Overlap(virtualScreen_, r);
    // The whole image is filled first and the part on the screen is painted over it. This is
    // skipped when the rectangle lies fully on the screen.
    if (!(desktop == r)) FillArea(out, r, r, kOffScreenColour);
    if (desktop.IsInclusiveEmpty()) return true;
    // Looks for one shown window that covers the whole part on the screen, since Paint fills its
    // entire area and would hide the desktop colour. The image may keep its storage from the last
    // capture, so without such a window the fill is needed to clear old pixels. The window's right
    // and bottom are exclusive, hence the strict comparison.
    const bool covered = std::any_of(zOrder_.begin(), zOrder_.end(), [&](WindowHandle top) {
        const Rect& wr = Find(top)->spec.rect;
        return IsShown(top) && wr.left <= desktop.left && wr.top <= desktop.top && wr.right > desktop.right &&
               wr.bottom > desktop.bottom;
    });
    if (!covered) FillArea(out, r, desktop, desktopColour_);
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        if (IsShown(*it)) Paint(*it, r, desktop, out);
    }
    if (hdr_) WashOut(out);
    return true;
}

// What a GDI copy of an HDR monitor gives: every channel lifted towards white.
void SimDesktop::WashOut(CxImage& image) {
    for (uint32_t y = 0; y < image.Height(); ++y) {
        uint8_t* row = image.RowPointer(y);
        // 0 becomes 96, 128 becomes 176 and 255 becomes 255, so the result fits a byte.
        for (uint32_t x = 0; x < image.Width() * 3; ++x) row[x] = static_cast<uint8_t>(96 + row[x] * 5 / 8);
    }
}

Point SimDesktop::CursorPosition() const {
    // The move is not applied by any later step; each read works out whether it has arrived. With
    // a lag of 50, a move sent at tick 1000 shows from tick 1050. The unsigned difference stays
    // right when the tick count wraps.
    const bool arrived = lateMove_ && clock_.TickCount() - lateMove_->sentTick >= cursorLagMs_;
    return arrived ? lateMove_->to : cursor_;
}

void SimDesktop::MoveUserCursor(Point screenPoint) {
    cursor_ = screenPoint;
    // Without this, an earlier injected move would go on overriding the position just set.
    lateMove_.reset();
}

bool SimDesktop::SetCursorPosition(Point screenPoint) {
    MoveUserCursor(screenPoint);
    return true;
}

bool SimDesktop::SendMouseMove(int32_t nx, int32_t ny, bool virtualDesktop) {
    const Rect space = virtualDesktop ? virtualScreen_ : Rect{0, 0, primary_.width, primary_.height};
    // Settles the previous move before it is overwritten: if it has arrived, its target becomes
    // the starting point, and if not, it is dropped and the new one takes its place.
    cursor_ = CursorPosition();
    lateMove_ = LateMove{Point{PixelFromAbsolute(nx, space.left, space.Width()), PixelFromAbsolute(ny, space.top, space.Height())},
                         clock_.TickCount()};
    InputEvent event;
    event.kind = InputEvent::Kind::Move;
    event.nx = nx;
    event.ny = ny;
    event.virtualDesktop = virtualDesktop;
    Record(event);
    return true;
}

bool SimDesktop::SendMouseButton(MouseButton button, bool down) {
    // Set before Record, so a listener or handler that asks IsKeyDown already sees the new state.
    injectedDown_[ButtonKey(button)] = down;
    InputEvent event;
    event.kind = down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
    event.button = button;
    Record(event);
    return true;
}

bool SimDesktop::SendChord(std::span<const uint16_t> keys) {
    const auto send = [this](uint16_t key, bool down) {
        injectedDown_[key] = down;
        InputEvent event;
        event.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        event.key = key;
        Record(event);
    };
    for (uint16_t key : keys) send(key, true);
    // Released in reverse, as a hand does it: Ctrl and C go Ctrl down, C down, C up, Ctrl up.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) send(*key, false);
    return true;
}

bool SimDesktop::IsKeyDown(uint16_t virtualKey) const {
    const auto held = [virtualKey](const std::map<uint16_t, bool>& states) {
        auto it = states.find(virtualKey);
        return it != states.end() && it->second;
    };
    // The two states are kept apart so that an injected release does not lift a key the user still
    // holds.
    return held(physicalDown_) || held(injectedDown_);
}

// Buttons share the key maps under their virtual-key codes, so IsKeyDown answers for both.
uint16_t SimDesktop::ButtonKey(MouseButton button) {
    switch (button) {
        case MouseButton::Left: return vk::kLeftButton;
        case MouseButton::Right: return vk::kRightButton;
        case MouseButton::Middle: return vk::kMiddleButton;
    }
    return 0;
}

void SimDesktop::Record(InputEvent event) {
    event.tick = clock_.TickCount();
    event.cursor = CursorPosition();
    // Settled before the listener runs, so the record keeps the window that was under the cursor
    // even if the listener moves or closes it.
    event.windowAt = WindowAt(event.cursor);
    injected_.push_back(event);
    if (inputListener_) inputListener_(event);

    const bool isKey = event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp;
    if (event.kind == InputEvent::Kind::Move) return;
    // Keys go to the foreground window and buttons to the top-level window under the cursor, not
    // to the child that was hit. If the listener has closed that window, the lookup fails and the
    // record stays only in the log.
    const WindowHandle target = isKey ? foreground_ : TopLevelOf(event.windowAt);
    Window* w = Find(target);
    if (!w || !w->onInput || w->dropsInput) return;
    const Point windowPoint{event.cursor.x - w->spec.rect.left, event.cursor.y - w->spec.rect.top};
    if (w->hung) {
        // The point is fixed now, so moving the window before it wakes does not change where the
        // click lands in it.
        w->queued.emplace_back(event, windowPoint);
        return;
    }
    InputHandler handler = w->onInput;
    handler(event, windowPoint);
}

void SimDesktop::SetHung(WindowHandle window, bool hung) {
    Window* w = Find(window);
    if (!w) return;
    w->hung = hung;
    if (hung || !w->onInput) return;
    const InputHandler handler = w->onInput;
    // The queue is taken out before the first call, because a handler may close the window or let
    // it hang again, and new input then starts a fresh queue. Without an input handler the queue
    // is left as it is.
    for (const auto& [event, point] : std::exchange(w->queued, {})) handler(event, point);
}

void SimDesktop::SetDropsInput(WindowHandle window, bool drops) {
    if (Window* w = Find(window)) w->dropsInput = drops;
}

bool SimDesktop::IsResponding(WindowHandle window) const {
    const Window* w = Find(window);
    // The desktop and unknown handles count as responding.
    return !w || !w->hung;
}

std::string SimDesktop::ProgramName(WindowHandle window) const {
    const Window* w = Find(window);
    return w ? w->spec.program : std::string{};
}

WindowTraits SimDesktop::Traits(WindowHandle window) const {
    const Window* w = Find(window);
    if (!w) return WindowTraits{};
    WindowTraits traits = w->spec.traits;
    // Having an owner is enough to be reported as owned, even after SetTraits has stored traits
    // that say otherwise.
    traits.owned = traits.owned || static_cast<bool>(w->spec.owner);
    return traits;
}

void SimDesktop::SetTraits(WindowHandle window, const WindowTraits& traits) {
    if (Window* w = Find(window)) w->spec.traits = traits;
}

bool SimDesktop::IsMorePrivileged(WindowHandle window) const {
    const Window* w = Find(window);
    return w && w->spec.morePrivileged;
}

void SimDesktop::SetMorePrivileged(WindowHandle window, bool morePrivileged) {
    if (Window* w = Find(window)) w->spec.morePrivileged = morePrivileged;
}

}  // namespace vardel::sim
