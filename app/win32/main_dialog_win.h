#pragma once
// The main dialog: the skinned window of dialog resource 102 that lives as long as the
// process. It owns the assistant (app/assistant.h) and its log, starts the assistant,
// and carries the Collapse command, the menus, minimise-to-tray with the tray icon and
// its menu, the About box and the options dialog. UI thread only.

#include <windows.h>

#include <optional>

#include "app/assistant.h"
#include "app/event_log.h"
#include "app/win32/tray_icon_win.h"
#include "platform/win32/win32_platform.h"
#include "ui/win32/display_window_win.h"
#include "ui/win32/skin_dialog_win.h"
#include "ui/win32/user_handles_win.h"

namespace vardel::win32 {

// The fixed height by which Collapse shortens the window; it does not follow the
// screen's resolution.
inline constexpr int32_t kCollapseDistance = kCollapseOffset;

class CBaseTemplateDlg final : public CSkinDialog, public CycleWindow {
public:
    CBaseTemplateDlg(HINSTANCE instance, Win32Platform& platform);

    // CycleWindow
    using CSkinDialog::SetPanelText;
    void SetPanelText(int line, const std::string& text) override;
    void SetAutoPlayLook(bool on) override;
    void SetExpandedLook(bool expanded) override;
    bool CursorOverAutoPlayButton() const override;
    LocalSeconds LocalNow() const override;
    std::optional<Rect> OwnWindowRect() const override;
    Size CollapsedSize() const override;
    bool MoveOwnWindow(Point topLeft, bool collapse) override;

private:
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog();
    std::optional<INT_PTR> OnCommand(int id);
    void LayOutButtons();
    // The display control's place for `resolution` pixels an inch and the window's size
    // around the skin.
    void FitToScreenResolution(int resolution);
    void FitClientToSkin();
    void OnDpiChanged(int resolution, const RECT& suggested);
    // At start-up: brought forward too when it is to stay on top.
    void ApplyTopMost();
    void SetTopMostFromSettings();
    void PlayStartSound() const;
    void Collapse();
    void OnHideToTray();
    void OnTaskbarCreated();
    void OnTrayCallback(UINT iconId, UINT mouseMessage);
    void ShowTrayMenu();
    void Restore();
    void OpenOptions();
    void Close();
    void PaintMinimised();

    Win32Platform& platform_;
    // Vardel.log in the folder of the program's own files; lives longer than everything
    // that writes to it.
    EventLog log_;
    // With the reference bitmaps of the bitmaps/ folder beside the program, and "Save what
    // Vardel sees" into the folder of the program's own files.
    Assistant assistant_;
    // Destroyed before the assistant's display it paints.
    DisplayWindow displayWindow_;
    HICON windowIcon_;       // shared resource icon
    OwnedIcon smallIcon_;    // icon 128 at 16 x 16 for the caption
    OwnedIcon playIcon_;     // icon 133 at 16 x 16, for the options dialog
    OwnedIcon folderIcon_;   // icon 134 at 16 x 16, for the options dialog
    TrayIcon tray_;
    UINT taskbarCreatedMessage_ = 0;  // "TaskbarCreated", sent to top-level windows by a new taskbar
    RECT standardDisplayRect_{};      // control 1009's place at 96 pixels an inch
};

}  // namespace vardel::win32
