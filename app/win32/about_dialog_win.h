#pragma once
// The About box: title and notices, and two link areas (the web site and the support
// contact) drawn in blue, with the hand cursor over them, opened in the default web
// browser on a click. UI thread only.

#include <windows.h>

#include "platform/win32/gdi_handles_win.h"
#include "platform/win32/dialog_base_win.h"

namespace vardel::win32 {

class CAboutDlg final : public DialogBase {
public:
    explicit CAboutDlg(HINSTANCE instance);

private:
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog();
    void Paint();
    // The link area of control `id` in client coordinates.
    // The address of the link under the client point, or null.
    const char* LinkAt(POINT client) const;

    GdiFont noticeFont_;  // the two notices' small font, for the box's life
};

}  // namespace vardel::win32
