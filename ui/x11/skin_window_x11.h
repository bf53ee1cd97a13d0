#pragma once
// The skinned main window on X11: a top-level window whose client area is the skin
// painted by the portable painter (ui/skin_painter.h), with the display panel's picture
// and the four picture buttons' faces (normal, highlighted under the mouse, pressed while
// held, disabled), and the five panel lines drawn over it in a real font (DejaVu Sans,
// 13 pixels, through fontconfig and Xft; a line too long for its place ends in "...").
// It draws into a pixmap and copies that to the window, so a paint never flickers.
// A button acts when the left button is released over the button it was pressed on;
// Enter acts as Show Hint; Ctrl+S asks to save what Vardel sees (the window has no menu);
// Escape and the manager's close ask to close. While a press is held only the pressed
// button answers the pointer; a disabled button takes no press and no new highlight.
// UI thread only.

#include <X11/Xlib.h>

#include <functional>
#include <string>

#include "platform/template_source.h"
#include "platform/x11/x11_handles.h"
#include "ui/display.h"
#include "ui/skin_painter.h"
#include "ui/skin_panel.h"
#include "ui/x11/xft_handles_x11.h"

namespace vardel::x11 {

inline constexpr char kMainWindowTitle[] = "Vardel";
inline constexpr char kMainWindowInstance[] = "vardel";
inline constexpr char kMainWindowClass[] = "Vardel";

class SkinWindow {
public:
    struct Handlers {
        std::function<void(SkinButton)> command;  // a button clicked, or Enter for Show Hint
        std::function<void()> close;              // the window manager's close
        std::function<void()> save;               // Ctrl+S
    };

    // Creates the window (not yet shown) at the skin's size. `display`, `bitmaps` and
    // `panelDisplay` must outlive it.
    SkinWindow(Display* display, TemplateSource& bitmaps, VardelDisplay& panelDisplay, Handlers handlers);
    explicit operator bool() const { return static_cast<bool>(window_); }

    Window Handle() const { return window_.get(); }
    // Asks the manager to keep it above other windows from the start (set before Show).
    void RequestAboveAtStart();
    void Show();

    bool SetPanelText(int line, const std::string& text);
    const SkinPanel& Panel() const { return panel_; }
    void SetAutoPlayLook(bool on);
    void SetExpandedLook(bool expanded);
    void EnableButton(SkinButton button, bool enabled);
    // Collapses or expands: the client area loses or regains the rows above the buttons.
    void SetCollapsed(bool collapsed);
    bool Expanded() const { return panel_.Expanded(); }
    // The display panel's picture is to be painted afresh.
    void InvalidateDisplay();
    // The window's events; others are ignored.
    void OnEvent(XEvent& event);

private:
    void Invalidate();
    void Paint();
    void DrawLines(XftDraw* draw) const;
    std::optional<SkinButton> ButtonAt(int x, int y) const;
    void SetFixedSize(int height);
    // The pointer moved, was pressed or released over `over` (nothing when off every
    // button): the faces follow, by the rules of PointerOver's comment.
    void PointerOver(std::optional<SkinButton> over);

    Display* display_;
    TemplateSource& bitmaps_;
    VardelDisplay& panelDisplay_;
    Handlers handlers_;
    SkinPanel panel_;
    OwnedWindow window_;
    OwnedGc gc_;
    XftFontOwner font_;
    XftColorOwner black_;
    Atom deleteWindow_;
    CxImage displayPicture_;
    bool displayDirty_ = true;
    ButtonPointer pointer_;
    std::optional<SkinButton> pressedOn_;  // where the left button went down, while held
};

}  // namespace vardel::x11
