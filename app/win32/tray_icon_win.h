#pragma once
// The notification-area icon of the main dialog: icon id 1, callback message WM_USER+25,
// tip "Vardel". Filled at start-up; shown only while the window is hidden to the tray.
// Deleted on destruction if it is shown. UI thread only.

#include <windows.h>

#include <shellapi.h>

namespace vardel::win32 {

inline constexpr UINT kTrayIconId = 1;
inline constexpr UINT kTrayCallbackMessage = WM_USER + 25;

class TrayIcon {
public:
    TrayIcon() = default;
    ~TrayIcon() { Delete(); }
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    void Fill(HWND owner, HICON icon);
    // Shows the icon; false when the shell refused.
    bool Add();
    // Shows the icon again when a new taskbar has come (the shell restarted); an icon the
    // shell still holds counts as shown.
    bool AddAgain();
    // Harmless when the icon is not shown.
    void Delete();
    // Whether the last Add succeeded and no Delete came after it.
    bool Shown() const { return shown_; }

private:
    NOTIFYICONDATAA record_{};
    bool filled_ = false;
    bool shown_ = false;
};

}  // namespace vardel::win32
