#pragma once
// Mouse and keyboard through the XTEST extension, as the server's own devices would
// produce them, and their state through XQueryPointer and XQueryKeymap. The screen is
// the root window's: one rectangle from (0, 0), the primary and the virtual screen alike.
// Virtual-key codes of the core map to keysyms (digits, letters, Control, Shift, Alt,
// Enter, Escape, the mouse buttons for their state). UI thread only.

#include <X11/Xlib.h>

#include "platform/input_device.h"

namespace vardel::x11 {

// The keysym of a virtual-key code; NoSymbol for a code without one here.
KeySym KeySymOf(uint16_t virtualKey);

class X11InputDevice final : public InputDevice {
public:
    explicit X11InputDevice(Display* display);

    Point CursorPosition() const override;
    bool SetCursorPosition(Point screenPoint) override;
    bool SendMouseMove(int32_t nx, int32_t ny, bool virtualDesktop) override;
    bool SendMouseButton(MouseButton button, bool down) override;
    bool SendChord(std::span<const uint16_t> keys) override;
    bool IsKeyDown(uint16_t virtualKey) const override;
    bool ButtonsSwapped() const override;
    Size PrimaryScreenSize() const override;
    Rect VirtualScreen() const override;

private:
    Display* display_;
    Window root_;
};

}  // namespace vardel::x11
