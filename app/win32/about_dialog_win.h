#pragma once
// The About box: title and notices, two link areas (the web site and the support
// contact) drawn in blue, with the hand cursor over them, opened in the default web
// browser on a click, and the folder the settings, log and diagnostics are kept in. UI
// thread only.

#include <windows.h>

#include "platform/win32/gdi_handles_win.h"
#include "platform/win32/dialog_base_win.h"
#include "platform/program_folders.h"

namespace vardel::win32 {

class CAboutDlg final : public DialogBase {
public:
    CAboutDlg(HINSTANCE instance, OwnFilesFolder ownFiles);

private:
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog();
    void Paint();
    // The link area of control `id` in client coordinates.
    // The address of the link under the client point, or null.
    const char* LinkAt(POINT client) const;

    OwnFilesFolder ownFiles_;
    GdiFont noticeFont_;  // the two notices' small font, for the box's life
};

}  // namespace vardel::win32
