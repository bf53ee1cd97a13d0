/*
 * Keeps one notification record for the shell: Fill prepares it, and Add, AddAgain and Delete send
 * that same record. Before Fill they send nothing, and both adds return false.
 */
#include "app/win32/tray_icon_win.h"

#include <cstring>

namespace vardel::win32 {

void TrayIcon::Fill(HWND owner, HICON icon) {
    record_ = NOTIFYICONDATAA{};
    record_.cbSize = sizeof record_;
    record_.hWnd = owner;
    record_.uID = kTrayIconId;
    record_.uCallbackMessage = kTrayCallbackMessage;
    record_.hIcon = icon;
    // The record was zeroed above, so copying at most size - 1 characters leaves the tip
    // terminated.
    std::strncpy(record_.szTip, "Vardel", sizeof record_.szTip - 1);
    record_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    filled_ = true;
}

bool TrayIcon::Add() {
    shown_ = filled_ && Shell_NotifyIconA(NIM_ADD, &record_) != FALSE;
    return shown_;
}

bool TrayIcon::AddAgain() {
    shown_ = filled_ && (Shell_NotifyIconA(NIM_ADD, &record_) != FALSE || Shell_NotifyIconA(NIM_MODIFY, &record_) != FALSE);
    return shown_;
}

void TrayIcon::Delete() {
    if (filled_) Shell_NotifyIconA(NIM_DELETE, &record_);
    shown_ = false;
}

}  // namespace vardel::win32
