#include "platform/x11/input_device_x11.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cmath>

namespace vardel::x11 {
namespace {

constexpr uint16_t kVkShift = 0x10;
constexpr uint16_t kVkMenu = 0x12;  // Alt
constexpr uint16_t kVkReturn = 0x0D;
constexpr uint16_t kVkEscape = 0x1B;
constexpr uint16_t kVkMiddleButton = 0x04;

// The pixel of a coordinate normalised to 0..65535 over `extent` pixels, the inverse of
// how move execution normalises it.
int Denormalised(int32_t n, int32_t extent) {
    return static_cast<int>(std::lround(static_cast<double>(n) * (extent - 1) / 65535.0));
}

}  // namespace

KeySym KeySymOf(uint16_t virtualKey) {
    if (virtualKey >= vk::kDigit0 && virtualKey <= vk::kDigit0 + 9) return XK_0 + (virtualKey - vk::kDigit0);
    if (virtualKey >= 'A' && virtualKey <= 'Z') return XK_a + (virtualKey - 'A');
    switch (virtualKey) {
        case vk::kControl: return XK_Control_L;
        case vk::kMinus: return XK_minus;
        case kVkShift: return XK_Shift_L;
        case kVkMenu: return XK_Alt_L;
        case kVkReturn: return XK_Return;
        case kVkEscape: return XK_Escape;
        default: return NoSymbol;
    }
}

X11InputDevice::X11InputDevice(Display* display) : display_(display), root_(DefaultRootWindow(display)) {}

Point X11InputDevice::CursorPosition() const {
    Window rootReturn = 0;
    Window child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    if (!XQueryPointer(display_, root_, &rootReturn, &child, &x, &y, &wx, &wy, &mask)) return {};
    return Point{x, y};
}

bool X11InputDevice::SetCursorPosition(Point p) {
    const bool sent = XTestFakeMotionEvent(display_, -1, p.x, p.y, CurrentTime) != 0;
    XFlush(display_);
    return sent;
}

bool X11InputDevice::SendMouseMove(int32_t nx, int32_t ny, bool) {
    const Size screen = PrimaryScreenSize();
    return SetCursorPosition(Point{Denormalised(nx, screen.width), Denormalised(ny, screen.height)});
}

bool X11InputDevice::SendMouseButton(MouseButton button, bool down) {
    const unsigned number = button == MouseButton::Left ? 1 : button == MouseButton::Right ? 3 : 2;
    const bool sent = XTestFakeButtonEvent(display_, number, down ? True : False, CurrentTime) != 0;
    XFlush(display_);
    return sent;
}

bool X11InputDevice::SendKey(uint16_t virtualKey, bool down) {
    const KeySym symbol = KeySymOf(virtualKey);
    if (symbol == NoSymbol) return false;
    const KeyCode code = XKeysymToKeycode(display_, symbol);
    if (code == 0) return false;
    const bool sent = XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime) != 0;
    XFlush(display_);
    return sent;
}

bool X11InputDevice::IsKeyDown(uint16_t virtualKey) const {
    unsigned buttonMask = 0;
    if (virtualKey == vk::kLeftButton) buttonMask = Button1Mask;
    if (virtualKey == vk::kRightButton) buttonMask = Button3Mask;
    if (virtualKey == kVkMiddleButton) buttonMask = Button2Mask;
    if (buttonMask) {
        Window rootReturn = 0;
        Window child = 0;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        return XQueryPointer(display_, root_, &rootReturn, &child, &x, &y, &wx, &wy, &mask) && (mask & buttonMask);
    }
    const KeySym symbol = KeySymOf(virtualKey);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
    if (code == 0) return false;
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    return (keys[code / 8] >> (code % 8)) & 1;
}

bool X11InputDevice::ButtonsSwapped() const {
    unsigned char map[8] = {};
    const int count = XGetPointerMapping(display_, map, sizeof map);
    return count >= 3 && map[0] == 3;
}

Size X11InputDevice::PrimaryScreenSize() const {
    const int screen = DefaultScreen(display_);
    return Size{DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

Rect X11InputDevice::VirtualScreen() const {
    const Size size = PrimaryScreenSize();
    return Rect{0, 0, size.width, size.height};
}

}  // namespace vardel::x11
