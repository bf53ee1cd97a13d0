#include "app/logged_input.h"

#include "locate/window_search.h"

namespace vardel {

bool LoggedInputDevice::SendMouseButton(MouseButton button, bool down) {
    if (down) {
        const Point at = inner_.CursorPosition();
        const WindowHandle game = gameWindow_();
        log_.Click(at, game && TopLevelAt(windows_, at) == game);
    }
    return inner_.SendMouseButton(button, down);
}

}  // namespace vardel
