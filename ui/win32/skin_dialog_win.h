#pragma once
// The skinned dialog: its whole client area is the skin bitmap (from row 0 while
// expanded, from row collapseOffset while collapsed), the five panel lines drawn on it in
// Arial 10 pt (a line too long for its place ends in an ellipsis), and the four picture buttons AutoPlay, Play Hint, Show Hint and Collapse
// over their slots. Derived dialogs answer their own messages first and pass the rest to
// CSkinDialog::OnMessage. UI thread only.

#include <windows.h>

#include <array>
#include <string>

#include "platform/win32/gdi_handles_win.h"
#include "ui/skin_panel.h"
#include "ui/win32/bitmap_button_win.h"
#include "platform/win32/dialog_base_win.h"

namespace vardel::win32 {

class CSkinDialog : public DialogBase {
public:
    CSkinDialog(HINSTANCE instance, int templateId, int skinBitmapId);

    // Line 0..4; false and nothing changed for any other line. Invalidates the line's
    // rectangle when `repaint`.
    bool SetPanelText(int line, const std::string& text, bool repaint);
    const std::string& PanelLine(int line) const { return panel_.PanelLine(line); }
    // The AutoPlay button's running or idle look and the hint buttons' enabled states.
    virtual void SetAutoPlayLook(bool on);
    // The Collapse button's COLLAPSE or EXPAND look.
    virtual void SetExpandedLook(bool expanded);

    bool Expanded() const { return expanded_; }
    // The skin bitmap's width and height; 0 x 0 when it could not be loaded.
    Size SkinSize() const;
    HWND ButtonWindow(SkinButton button) const;

protected:
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Binds the four buttons and gives them their faces; expanded.
    void InitSkin();
    void EnableButton(SkinButton button, bool enabled);
    void SetCollapseOffset(int32_t offset) { collapseOffset_ = offset; }
    void SetExpanded(bool expanded) { expanded_ = expanded; }

private:
    void Paint();
    // The panel lines' rectangles for the current client size.
    void PlacePanelLines();
    void ApplyLooks();
    void RefreshWhole() const;
    CBitmapBtn& ButtonObject(SkinButton button);

    GdiBitmap skin_;
    GdiFont panelFont_;
    SkinPanel panel_;
    std::array<RECT, kPanelLineCount> panelRects_{};
    std::array<CBitmapBtn, 4> buttons_;  // in control id order: AutoPlay, Show Hint, Play Hint, Collapse
    bool expanded_ = true;
    int32_t collapseOffset_ = 0;
};

}  // namespace vardel::win32
