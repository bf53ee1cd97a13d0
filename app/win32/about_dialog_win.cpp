/*
 * Runs the About box as a modal dialog whose links are drawn and hit-tested by the dialog itself.
 * One table ties each link's control to its text and address: Paint draws the text in the
 * control's rectangle, and LinkAt looks up the same rectangles for both the cursor and the click,
 * so what is seen and what reacts stay together. Opening the box fills in the notices and the
 * folder line once.
 */
#include "app/win32/about_dialog_win.h"

#include <shellapi.h>
#include <windowsx.h>

#include "res/win32/vardel_ids.h"
#include "res/win32/vardel_texts.h"
#include "platform/win32/wide_text_win.h"
#include "ui/win32/buffer_dc_win.h"

namespace vardel::win32 {
namespace {

struct Link {
    int control;
    const char* text;
    const char* address;
};
constexpr Link kLinks[] = {{IDC_ABOUT_WEBSITE_LINK, VARDEL_WEBSITE_TEXT, VARDEL_WEBSITE_URL},
                           {IDC_ABOUT_CONTACT_LINK, VARDEL_CONTACT_TEXT, VARDEL_CONTACT_URL}};
constexpr COLORREF kLinkColour = RGB(0, 0, 255);

}  // namespace

CAboutDlg::CAboutDlg(HINSTANCE instance, OwnFilesFolder ownFiles)
    : DialogBase(instance, IDD_ABOUT), ownFiles_(std::move(ownFiles)) {}

std::optional<INT_PTR> CAboutDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: OnInitDialog(); return TRUE;
        case WM_PAINT: Paint(); return Answer(0);
        case WM_SETCURSOR: {
            POINT cursor{};
            // WM_SETCURSOR carries no position, so the cursor is read in screen coordinates and
            // converted. Off the links the message stays unanswered, which leaves the usual cursor
            // in place.
            if (!GetCursorPos(&cursor) || !ScreenToClient(Handle(), &cursor) || !LinkAt(cursor)) return std::nullopt;
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // IDC_HAND
            return Answer(TRUE);
        }
        case WM_LBUTTONDOWN:
            if (const char* address = LinkAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
                ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
            return Answer(0);
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(Handle(), LOWORD(wParam));
                return TRUE;
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

void CAboutDlg::OnInitDialog() {
    // WM_SETFONT does not hand the font over to the control, so the member has to hold it as long
    // as the notices are shown.
    noticeFont_ = GdiFont{CreateFontW(11, 5, 0, 0, 200, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, nullptr)};
    for (const auto& [id, text] : {std::pair{IDC_ABOUT_LEGAL, VARDEL_LEGAL_WARNING},
                                   std::pair{IDC_ABOUT_TRADEMARKS, VARDEL_TRADEMARK_NOTICE}}) {
        SetDlgItemTextA(Handle(), id, text);
        // Without the small font the notices still appear, in the font they already have.
        if (noticeFont_) SendDlgItemMessageW(Handle(), id, WM_SETFONT, reinterpret_cast<WPARAM>(noticeFont_.get()), TRUE);
    }
    const std::string where = ownFiles_.besideProgram ? "Settings and log beside the program: "
                                                      : "Settings and log (the program's folder takes no files): ";
    SetDlgItemTextW(Handle(), IDC_ABOUT_OWN_FILES, Wide(where + ownFiles_.path).c_str());
}

const char* CAboutDlg::LinkAt(POINT client) const {
    // PtInRect leaves out the right and bottom edges: a rectangle from 10 to 50 holds x = 10 but
    // not x = 50.
    for (const Link& link : kLinks) {
        const RECT rect = ControlRect(link.control);
        if (PtInRect(&rect, client)) return link.address;
    }
    return nullptr;
}

void CAboutDlg::Paint() {
    PaintContext paint(Handle());
    const HDC dc = paint.get();
    if (!dc) return;
    const auto dialogFont = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
    const SelectedObject font(dc, dialogFont);
    // Keeps the dialog's background visible behind the letters instead of filling a box around
    // them.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kLinkColour);
    for (const Link& link : kLinks) {
        RECT rect = ControlRect(link.control);
        // DT_NOPREFIX draws an ampersand in the text as it is rather than underlining the next
        // letter.
        DrawTextA(dc, link.text, -1, &rect, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
}

}  // namespace vardel::win32
