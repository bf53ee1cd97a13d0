/*
 * Ties a modal dialog window to its C++ object: RunModal passes `this` as the creation parameter,
 * and Procedure stores it in the window and forwards messages to OnMessage.
 */
#include "platform/win32/dialog_base_win.h"

namespace vardel::win32 {

INT_PTR DialogBase::RunModal(HWND owner) {
    return DialogBoxParamW(instance_, MAKEINTRESOURCEW(templateId_), owner, &DialogBase::Procedure,
                           reinterpret_cast<LPARAM>(this));
}

RECT DialogBase::ControlRect(int id) const {
    RECT rect{};
    if (!GetWindowRect(GetDlgItem(window_, id), &rect)) return RECT{};
    // Two points are mapped because a RECT is its top-left and bottom-right corners.
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

INT_PTR DialogBase::Answer(LRESULT result) const {
    // The dialog manager reads this slot only when the procedure returns TRUE, so both are needed.
    SetWindowLongPtrW(window_, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR CALLBACK DialogBase::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<DialogBase*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        self->window_ = window;
    }
    auto* self = reinterpret_cast<DialogBase*>(GetWindowLongPtrW(window, DWLP_USER));
    // Messages before WM_INITDIALOG (WM_SETFONT) find no object yet.
    if (!self) return FALSE;
    const std::optional<INT_PTR> answer = self->OnMessage(message, wParam, lParam);
    // Cleared after OnMessage, so the handler can still use Handle() during this last message.
    if (message == WM_NCDESTROY) self->window_ = nullptr;
    return answer.value_or(FALSE);
}

}  // namespace vardel::win32
