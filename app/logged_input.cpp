#include "app/logged_input.h"

namespace vardel {

bool LoggedInputDevice::SendMouseButton(MouseButton button, bool down) {
    if (down) {
        const Point at = inner_.CursorPosition();
        const std::optional<Rect> game = gameRect_();
        log_.Click(at, game && game->ContainsExclusive(at));
    }
    return inner_.SendMouseButton(button, down);
}

}  // namespace vardel
