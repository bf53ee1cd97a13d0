#pragma once
// Mouse, keyboard and screen metrics through SendInput, GetAsyncKeyState and
// GetSystemMetrics. Each injected mouse record is its own SendInput call; a key chord
// is one call with all its records, which no other input can come between.

#include "platform/input_device.h"

namespace vardel::win32 {

class Win32InputDevice final : public InputDevice {
public:
    Point CursorPosition() const override;
    bool SetCursorPosition(Point screenPoint) override;
    bool SendMouseMove(int32_t nx, int32_t ny, bool virtualDesktop) override;
    bool SendMouseButton(MouseButton button, bool down) override;
    bool SendChord(std::span<const uint16_t> keys) override;
    bool IsKeyDown(uint16_t virtualKey) const override;
    bool ButtonsSwapped() const override;
    Size PrimaryScreenSize() const override;
    Rect VirtualScreen() const override;
};

}  // namespace vardel::win32
