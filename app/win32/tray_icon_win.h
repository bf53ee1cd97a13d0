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
    bool Add();
    // Harmless when the icon is not shown.
    void Delete();

private:
    NOTIFYICONDATAA record_{};
    bool filled_ = false;
};

}  // namespace vardel::win32
