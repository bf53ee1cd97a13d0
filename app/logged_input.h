#pragma once
// The program's input device with every mouse-button press it injects written to
// Vardel.log: where the cursor was (screen coordinates) and whether that point lay inside
// the game window's outer rectangle. Everything else passes through unchanged. UI thread
// only.

#include <functional>
#include <optional>

#include "app/event_log.h"
#include "platform/input_device.h"

namespace vardel {

class LoggedInputDevice final : public InputDevice {
public:
    // `gameRect`: the game window's outer rectangle now, or nothing when no game window
    // is known. `inner` and `log` must outlive this object.
    LoggedInputDevice(InputDevice& inner, EventLog& log, std::function<std::optional<Rect>()> gameRect)
        : inner_(inner), log_(log), gameRect_(std::move(gameRect)) {}

    Point CursorPosition() const override { return inner_.CursorPosition(); }
    bool SetCursorPosition(Point screenPoint) override { return inner_.SetCursorPosition(screenPoint); }
    bool SendMouseMove(int32_t nx, int32_t ny, bool virtualDesktop) override {
        return inner_.SendMouseMove(nx, ny, virtualDesktop);
    }
    bool SendMouseButton(MouseButton button, bool down) override;
    bool SendKey(uint16_t virtualKey, bool down) override { return inner_.SendKey(virtualKey, down); }
    bool IsKeyDown(uint16_t virtualKey) const override { return inner_.IsKeyDown(virtualKey); }
    bool ButtonsSwapped() const override { return inner_.ButtonsSwapped(); }
    Size PrimaryScreenSize() const override { return inner_.PrimaryScreenSize(); }
    Rect VirtualScreen() const override { return inner_.VirtualScreen(); }

private:
    InputDevice& inner_;
    EventLog& log_;
    std::function<std::optional<Rect>()> gameRect_;
};

}  // namespace vardel
