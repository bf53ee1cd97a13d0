#pragma once
// A push button drawn entirely from four face bitmaps (normal, highlighted, pressed,
// disabled), each copied 1:1 from its top-left corner. It is highlighted while the mouse
// is over it and the application is active (it holds the mouse capture meanwhile to
// notice the exit), and shows the system's hand cursor. The dialog forwards WM_DRAWITEM
// for the button to DrawItem. UI thread only.

#include <windows.h>

#include <array>

#include "platform/win32/gdi_handles_win.h"
#include "ui/skin_panel.h"
#include "platform/win32/window_subclass_win.h"

namespace vardel::win32 {

class CBitmapBtn final : public WindowSubclass {
public:
    // Subclasses the dialog's button: owner-drawn from now on, out of the tab order.
    bool Attach(HWND button);
    // Loads the four faces from `instance`'s bitmap resources (a missing one draws
    // nothing); clears the highlight and gives back the mouse capture.
    void SetFaces(HINSTANCE instance, const ButtonFaces& faces);
    const ButtonFaces& Faces() const { return faceIds_; }
    void DrawItem(const DRAWITEMSTRUCT& item) const;
    bool Highlighted() const { return highlighted_; }

private:
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove();
    void Invalidate() const { InvalidateRect(Handle(), nullptr, TRUE); }

    ButtonFaces faceIds_;
    std::array<GdiBitmap, 4> faces_;  // normal, highlighted, pressed, disabled
    bool highlighted_ = false;
    HCURSOR handCursor_ = nullptr;  // the system's shared cursor: never destroyed
};

}  // namespace vardel::win32
