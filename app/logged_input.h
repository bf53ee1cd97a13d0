#pragma once
// The program's input device with every mouse-button press it injects written to
// Vardel.log: where the cursor was (screen coordinates) and whether the press landed in
// the game window, by the test move execution makes before each press (the top-level
// window at the point); and every key chord, with the window in front it went to.
// Everything else passes through unchanged. UI thread only.

#include <functional>
#include <optional>

#include "app/event_log.h"
#include "platform/input_device.h"
#include "platform/window_system.h"

namespace vardel {

class LoggedInputDevice final : public InputDevice {
public:
    // `gameWindow`: the game window now, null when none is known. `inner`, `windows` and
    // `log` must outlive this object.
    LoggedInputDevice(InputDevice& inner, const WindowSystem& windows, EventLog& log,
                      std::function<WindowHandle()> gameWindow)
        : inner_(inner), windows_(windows), log_(log), gameWindow_(std::move(gameWindow)) {}

    Point CursorPosition() const override { return inner_.CursorPosition(); }
    bool SetCursorPosition(Point screenPoint) override { return inner_.SetCursorPosition(screenPoint); }
    bool SendMouseMove(int32_t nx, int32_t ny, bool virtualDesktop) override {
        return inner_.SendMouseMove(nx, ny, virtualDesktop);
    }
    bool SendMouseButton(MouseButton button, bool down) override;
    bool SendChord(std::span<const uint16_t> keys) override;
    bool IsKeyDown(uint16_t virtualKey) const override { return inner_.IsKeyDown(virtualKey); }
    bool ButtonsSwapped() const override { return inner_.ButtonsSwapped(); }
    Size PrimaryScreenSize() const override { return inner_.PrimaryScreenSize(); }
    Rect VirtualScreen() const override { return inner_.VirtualScreen(); }

private:
    InputDevice& inner_;
    const WindowSystem& windows_;
    EventLog& log_;
    std::function<WindowHandle()> gameWindow_;
};

}  // namespace vardel
