/*
 * Turns virtual-key codes, normalised coordinates and mouse buttons into XTEST requests, and reads
 * pointer and key state back from the server. The display is borrowed and must stay open while the
 * object is in use. KeySymOf serves both SendChord and IsKeyDown, so a key added there can be sent
 * and read alike. Each send flushes, since Xlib may otherwise hold the request in its buffer; a
 * true result does not tell that a window has received the input.
 */
#include "platform/x11/input_device_x11.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cmath>
#include <vector>

#include "platform/x11/x11_display.h"

namespace vardel::x11 {
namespace {

constexpr uint16_t kVkReturn = 0x0D;
constexpr uint16_t kVkEscape = 0x1B;

// The pixel of a coordinate normalised to 0..65535 over `extent` pixels, the inverse of
// how move execution normalises it.
int Denormalised(int32_t n, int32_t extent) {
    // Scaling by extent - 1 keeps the result on the screen: over 1920 pixels, 0 gives 0, 32768
    // gives 960 and 65535 gives 1919.
    return static_cast<int>(std::lround(static_cast<double>(n) * (extent - 1) / 65535.0));
}

}  // namespace

KeySym KeySymOf(uint16_t virtualKey) {
    if (virtualKey >= vk::kDigit0 && virtualKey <= vk::kDigit0 + 9) return XK_0 + (virtualKey - vk::kDigit0);
    // The lower-case keysym stands for the key without Shift; a capital needs vk::kShift in the
    // chord as well.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return XK_a + (virtualKey - 'A');
    switch (virtualKey) {
        case vk::kControl: return XK_Control_L;
        case vk::kMinus: return XK_minus;
        case vk::kSubtract: return XK_KP_Subtract;
        // The keypad's 0 is Insert while Num Lock is off; the main row's 0, looked up in
        // the layout in force, is the key that types 0 there.
        case vk::kNumpad0: return XK_0;
        case vk::kShift: return XK_Shift_L;
        case vk::kAlt: return XK_Alt_L;
        case vk::kLeftWindows: return XK_Super_L;
        case vk::kRightWindows: return XK_Super_R;
        case kVkReturn: return XK_Return;
        case kVkEscape: return XK_Escape;
        // An unmapped code makes SendChord refuse the whole chord and IsKeyDown answer false.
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
    // Screen -1 means the one the pointer is on now.
    const bool sent = XTestFakeMotionEvent(display_, -1, p.x, p.y, CurrentTime) != 0;
    XFlush(display_);
    return sent;
}

// The virtual-desktop flag is ignored because both screens are the same rectangle here.
bool X11InputDevice::SendMouseMove(int32_t nx, int32_t ny, bool) {
    const Size screen = PrimaryScreenSize();
    return SetCursorPosition(Point{Denormalised(nx, screen.width), Denormalised(ny, screen.height)});
}

bool X11InputDevice::SendMouseButton(MouseButton button, bool down) {
    // X numbers the buttons 1 left, 2 middle, 3 right; a value that is neither Left nor Right is
    // sent as the middle one.
    const unsigned number = button == MouseButton::Left ? 1 : button == MouseButton::Right ? 3 : 2;
    const bool sent = XTestFakeButtonEvent(display_, number, down ? True : False, CurrentTime) != 0;
    XFlush(display_);
    return sent;
}

bool X11InputDevice::SendChord(std::span<const uint16_t> keys) {
    // Every key is looked up before any goes out, so a chord is sent whole or not at all;
    // the requests are flushed together.
    std::vector<KeyCode> codes;
    for (uint16_t key : keys) {
        const KeySym symbol = KeySymOf(key);
        // No real key has keycode 0, so it stands both for an unmapped code and for a keysym
        // absent from the layout.
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
        if (code == 0) return false;
        codes.push_back(code);
    }
    bool sent = true;
    // The call stands before && sent, so one failure does not skip the remaining keys.
    for (KeyCode code : codes) sent = XTestFakeKeyEvent(display_, code, True, CurrentTime) != 0 && sent;
    // Released in reverse, so for Control and minus the Control key is still held when minus goes
    // up. Releases go out even after a failed press, lest a key stay down.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) sent = XTestFakeKeyEvent(display_, *code, False, CurrentTime) != 0 && sent;
    XFlush(display_);
    return sent;
}

bool X11InputDevice::IsKeyDown(uint16_t virtualKey) const {
    unsigned buttonMask = 0;
    if (virtualKey == vk::kLeftButton) buttonMask = Button1Mask;
    if (virtualKey == vk::kRightButton) buttonMask = Button3Mask;
    if (virtualKey == vk::kMiddleButton) buttonMask = Button2Mask;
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
    // The keymap holds one bit for each keycode: code 38 is bit 6 of byte 4.
    return (keys[code / 8] >> (code % 8)) & 1;
}

bool X11InputDevice::ButtonsSwapped() const {
    unsigned char map[8] = {};
    const int count = XGetPointerMapping(display_, map, sizeof map);
    // A first entry of 3 means the first physical button acts as the right one.
    return count >= 3 && map[0] == 3;
}

Size X11InputDevice::PrimaryScreenSize() const { return RootSize(display_); }

Rect X11InputDevice::VirtualScreen() const {
    const Size size = PrimaryScreenSize();
    return Rect{0, 0, size.width, size.height};
}

}  // namespace vardel::x11
