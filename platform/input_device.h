#pragma once
// Port: the mouse, the keyboard and the screen metrics that input needs.
// Injected mouse input is one record per call, as the system's input queue takes it; a
// key chord goes out whole, in one call.

#include <cstdint>
#include <span>
#include <string>

#include "image/types.h"

namespace vardel {

enum class MouseButton : uint8_t { Left, Right, Middle };

// Virtual-key codes the core uses.
namespace vk {
inline constexpr uint16_t kLeftButton = 0x01;
inline constexpr uint16_t kRightButton = 0x02;
inline constexpr uint16_t kMiddleButton = 0x04;
inline constexpr uint16_t kShift = 0x10;
inline constexpr uint16_t kControl = 0x11;
inline constexpr uint16_t kAlt = 0x12;  // VK_MENU
inline constexpr uint16_t kLeftWindows = 0x5B;
inline constexpr uint16_t kRightWindows = 0x5C;
inline constexpr uint16_t kDigit0 = 0x30;
inline constexpr uint16_t kMinus = 0xBD;  // the main keyboard's minus key (VK_OEM_MINUS)
// The keypad's keys mean the same on every keyboard layout, where the main keyboard's
// minus and 0 move or need Shift.
inline constexpr uint16_t kNumpad0 = 0x60;
inline constexpr uint16_t kSubtract = 0x6D;  // the keypad's minus
}  // namespace vk

// The normalised coordinate of an absolute move, and back. The system puts a normalised
// n at pixel origin + floor(n * extent / 65536); the smallest n that lands on a pixel is
// the one sent, so every pixel of an extent up to 65536 is reached exactly.
inline int32_t PixelFromAbsolute(int32_t n, int32_t origin, int32_t extent) {
    return origin + static_cast<int32_t>(int64_t{n} * extent / 65536);
}
inline int32_t AbsoluteFromPixel(int32_t pixel, int32_t origin, int32_t extent) {
    if (extent <= 1) return 0;
    return static_cast<int32_t>((int64_t{pixel - origin} * 65536 + extent - 1) / extent);
}

class InputDevice {
public:
    virtual ~InputDevice() = default;

    virtual Point CursorPosition() const = 0;
    virtual bool SetCursorPosition(Point screenPoint) = 0;

    // One absolute movement record. (nx, ny) are normalised 0..65535 (AbsoluteFromPixel);
    // over the primary screen, or over the virtual desktop when `virtualDesktop` is set.
    virtual bool SendMouseMove(int32_t nx, int32_t ny, bool virtualDesktop) = 0;
    virtual bool SendMouseButton(MouseButton button, bool down) = 0;
    // A chord: the keys pressed in order, then released in reverse, in one injection that
    // no other input can come between where the system has one. True when every record
    // went out; when only some did, the keys pressed are released again.
    virtual bool SendChord(std::span<const uint16_t> keys) = 0;

    // True while the key or button is down right now (the async state's high bit).
    virtual bool IsKeyDown(uint16_t virtualKey) const = 0;
    virtual bool ButtonsSwapped() const = 0;

    virtual Size PrimaryScreenSize() const = 0;
    // The bounding rectangle of all monitors, in screen coordinates (exclusive).
    virtual Rect VirtualScreen() const = 0;
};

// The user holds the physical button that acts as primary (the right one when the
// buttons are swapped).
inline bool IsPrimaryButtonDown(const InputDevice& input) {
    return input.IsKeyDown(input.ButtonsSwapped() ? vk::kRightButton : vk::kLeftButton);
}

// "ctrl+numpad0": the keys of a chord by their names, joined with "+"; a key without a
// name is written as its virtual-key code in hex ("0x41").
std::string ChordName(std::span<const uint16_t> keys);

// The user holds a mouse button or a modifier key: keys sent now would join the user's
// and make another shortcut (Ctrl+click, Shift+Ctrl+minus).
inline bool IsUsersHandOnInput(const InputDevice& input) {
    for (uint16_t key : {vk::kLeftButton, vk::kRightButton, vk::kMiddleButton, vk::kShift, vk::kControl, vk::kAlt,
                         vk::kLeftWindows, vk::kRightWindows}) {
        if (input.IsKeyDown(key)) return true;
    }
    return false;
}

}  // namespace vardel
