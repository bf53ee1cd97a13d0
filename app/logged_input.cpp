#include "app/logged_input.h"

namespace vardel {

bool LoggedInputDevice::SendMouseButton(MouseButton button, bool down) {
    if (down) {
        const Point at = inner_.CursorPosition();
        const std::optional<Rect> game = gameRect_();
        const bool inGame = game && at.x >= game->left && at.x < game->right && at.y >= game->top && at.y < game->bottom;
        log_.Click(at, inGame);
    }
    return inner_.SendMouseButton(button, down);
}

}  // namespace vardel
