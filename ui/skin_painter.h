#pragma once
// The portable painter of the skinned main window: its client area as a 24-bit picture,
// for windows that draw by pixels (the X11 window) and for tests. The panel lines are
// not drawn here: the window draws them in its own font over the picture, at
// SkinPanel::PanelRects. UI thread only.

#include <optional>

#include "platform/template_source.h"
#include "ui/skin_panel.h"
#include "image/cx_image.h"

namespace vardel {

// Where the mouse is: over which button, and whether the left button was pressed there
// and is held.
struct ButtonPointer {
    std::optional<SkinButton> over;
    bool held = false;
};

// The face bitmap id a button shows, as a Windows bitmap button draws it: pressed (held
// over it, enabled), highlighted (over it: a button disabled while highlighted keeps
// that face), disabled, or normal.
int ButtonFaceId(const ButtonLook& look, bool over, bool held);

// The client area, kSkinClientSize while expanded and kCollapseOffset rows less while
// collapsed: the skin (from row kCollapseOffset while collapsed), the display panel's
// picture at kDisplaySkinOrigin while expanded (1:1, clipped), and each button's face at
// its place. Empty when the skin is missing.
CxImage PaintSkinWindow(const SkinPanel& panel, const CxImage& displayPanel, ButtonPointer pointer,
                        TemplateSource& bitmaps);

}  // namespace vardel
