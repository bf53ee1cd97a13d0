#pragma once
// What the main cycle needs from the window it runs in: the main dialog in the Windows
// program, a stand-in in headless runs and tests. UI thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "image/types.h"

namespace vardel {

// Seconds of local date and time since some fixed start, as the clock on the wall shows
// them (so a change of the system clock shows in the elapsed-time line, as the user
// would expect from a wall clock).
using LocalSeconds = int64_t;

class CycleWindow {
public:
    virtual ~CycleWindow() = default;
    // Line 0..4 of the status panel, repainted at once.
    virtual void SetPanelText(int line, const std::string& text) = 0;
    // The AutoPlay button's running (STOP) or idle look, with the hint buttons' enabled states.
    virtual void SetAutoPlayLook(bool on) = 0;
    virtual void SetExpandedLook(bool expanded) = 0;
    // The window under the mouse cursor is the AutoPlay button.
    virtual bool CursorOverAutoPlayButton() const = 0;
    virtual LocalSeconds LocalNow() const = 0;

    // The window's own outer rectangle on the screen; nothing when it has none (a console
    // stand-in) or it is hidden.
    virtual std::optional<Rect> OwnWindowRect() const = 0;
    // Its outer size when collapsed (its present size when it is collapsed already).
    virtual Size CollapsedSize() const = 0;
    // Collapses it (when expanded) and moves it to `topLeft`, keeping its Z-order and
    // without taking the focus.
    virtual bool MoveOwnWindow(Point topLeft, bool collapse) = 0;
};

}  // namespace vardel
