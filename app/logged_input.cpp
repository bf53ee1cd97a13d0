/*
 * Passes button events and key chords to the wrapped device and logs them, a press before it is
 * sent and a chord afterwards, once its result is known.
 */
#include "app/logged_input.h"

#include "locate/window_search.h"

namespace vardel {
namespace {

constexpr size_t kKeysTitleChars = 250;

}  // namespace

bool LoggedInputDevice::SendMouseButton(MouseButton button, bool down) {
    if (down) {
        // Looked up first, since the press itself may change which window is there. Releases are
        // not logged.
        const Point at = inner_.CursorPosition();
        const WindowHandle game = gameWindow_();
        log_.Click(at, game && TopLevelAt(windows_, at) == game);
    }
    return inner_.SendMouseButton(button, down);
}

bool LoggedInputDevice::SendChord(std::span<const uint16_t> keys) {
    const bool sent = inner_.SendChord(keys);
    const WindowHandle front = windows_.ForegroundWindow();
    log_.Keys(ChordName(keys), sent, windows_.Title(front, kKeysTitleChars), windows_.ProgramName(front));
    return sent;
}

}  // namespace vardel
