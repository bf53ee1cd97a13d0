#pragma once
// The display panel on screen: the main dialog's static control 1009, subclassed, paints
// the drawing steps of its VardelDisplay with GDI through an off-screen buffer, so the
// panel does not flicker when the main cycle repaints it every tick. Pictures come from
// flagSamples and boardPicture (grabbed by the classifier) and the skin and marker
// bitmap resources; pure white is transparent in all but the skin. UI thread only.

#include <windows.h>

#include "platform/win32/gdi_handles_win.h"
#include "ui/display.h"
#include "ui/win32/trans_bmp_win.h"
#include "platform/win32/window_subclass_win.h"

namespace vardel::win32 {

class DisplayWindow final : public WindowSubclass {
public:
    // Loads the skin and marker bitmaps from `instance`.
    DisplayWindow(HINSTANCE instance, VardelDisplay& display);

    // Asks for a paint of the whole panel (VardelDisplay's invalidate hook).
    void Invalidate() const;

private:
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint();
    void DrawStep(HDC dc, const DisplayDrawStep& step) const;

    VardelDisplay& display_;
    GdiBitmap skin_;
    CTransBmp marker_;
};

}  // namespace vardel::win32
