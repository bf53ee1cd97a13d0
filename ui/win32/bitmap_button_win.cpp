/*
 * Turns an ordinary button window into a picture button by answering its subclassed messages.
 * Attach changes the style, SetFaces fills the bitmaps, and DrawItem picks one from the item state
 * and highlighted_. OnMouseMove sets and clears highlighted_ and takes the mouse capture, because
 * without it no move outside the button would arrive to end the highlight.
 */
#include "ui/win32/bitmap_button_win.h"

#include "ui/win32/bitmap_draw_win.h"

namespace vardel::win32 {
namespace {

enum Face : size_t { kNormal, kHighlighted, kPressed, kDisabled };

bool PrimaryButtonDown() {
    // GetAsyncKeyState reports physical buttons, so swapped buttons have to be mapped back here.
    const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (GetAsyncKeyState(button) & 0x8000) != 0;
}

}  // namespace

bool CBitmapBtn::Attach(HWND button) {
    if (!WindowSubclass::Attach(button)) return false;
    const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    // The button type is a number in the low four bits, not a set of flags: an old type 4 left in
    // place would combine with BS_OWNERDRAW (0xB) to 0xF.
    SetWindowLongPtrW(button, GWL_STYLE, ((style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW) & ~WS_TABSTOP);
    if (!handCursor_) handCursor_ = LoadCursorW(nullptr, MAKEINTRESOURCEW(32649));  // IDC_HAND
    return true;
}

void CBitmapBtn::SetFaces(HINSTANCE instance, const ButtonFaces& faces) {
    faceIds_ = faces;
    const std::array<int, 4> ids{faces.normal, faces.highlighted, faces.pressed, faces.disabled};
    for (size_t i = 0; i < ids.size(); ++i)
        faces_[i] = LoadBitmapResource(instance, ids[i]);
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; OnMessage then finds
    // no highlight and does nothing more.
    highlighted_ = false;
    if (Handle() && GetCapture() == Handle()) ReleaseCapture();
}

void CBitmapBtn::DrawItem(const DRAWITEMSTRUCT& item) const {
    Face face = kNormal;
    // The order decides: pressed beats highlighted, and a button disabled while highlighted keeps
    // the highlighted face.
    if (item.itemState & ODS_SELECTED) face = kPressed;
    else if (highlighted_) face = kHighlighted;
    else if (item.itemState & ODS_DISABLED) face = kDisabled;
    CopyBitmap(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right - item.rcItem.left,
               item.rcItem.bottom - item.rcItem.top, faces_[face].get(), 0, 0);
}

std::optional<LRESULT> CBitmapBtn::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE: {
            const LRESULT result = PassOn(message, wParam, lParam);
            OnMouseMove();
            return result;
        }
        case WM_KILLFOCUS: {
            const LRESULT result = PassOn(message, wParam, lParam);
            highlighted_ = false;
            Invalidate();
            return result;
        }
        case WM_CAPTURECHANGED:
            if (highlighted_) {
                if (GetCapture() == Handle()) ReleaseCapture();
                Invalidate();
            }
            return std::nullopt;
        case WM_ERASEBKGND: return 0;  // the face covers every pixel
        case WM_SETCURSOR:
            if (!handCursor_) return std::nullopt;
            SetCursor(handCursor_);
            return TRUE;
        default: return std::nullopt;
    }
}

void CBitmapBtn::OnMouseMove() {
    const HWND self = Handle();
    const bool primaryDown = PrimaryButtonDown();
    // A press that began elsewhere and is dragged over the button must not highlight it.
    if (primaryDown && !highlighted_) return;
    if (GetCapture() != self && GetActiveWindow() != nullptr && GetParent(self) != nullptr) {
        highlighted_ = true;
        SetCapture(self);
        Invalidate();
        return;
    }
    POINT cursor{};
    if (!GetCursorPos(&cursor)) return;
    const HWND under = WindowFromPoint(cursor);
    if (!under || under == self) return;
    // The mouse has left.
    if (highlighted_) {
        highlighted_ = false;
        Invalidate();
    }
    // While the mouse button is still held the capture stays, so the button's window class sees
    // the release.
    if (!primaryDown) ReleaseCapture();
}

}  // namespace vardel::win32
