/*
 * Attach registers this object's address with the control, and Procedure turns that address back
 * into the object to offer it each message before the control's own procedure.
 */
#include "platform/win32/window_subclass_win.h"

#include <commctrl.h>

namespace vardel::win32 {
namespace {
// Procedure and id together identify a subclass, so a control can serve one WindowSubclass at a
// time.
constexpr UINT_PTR kSubclassId = 1;
}

WindowSubclass::~WindowSubclass() { Detach(); }

bool WindowSubclass::Attach(HWND control) {
    Detach();
    if (!control || !SetWindowSubclass(control, &WindowSubclass::Procedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        return false;
    control_ = control;
    return true;
}

void WindowSubclass::Detach() {
    if (control_) RemoveWindowSubclass(control_, &WindowSubclass::Procedure, kSubclassId);
    control_ = nullptr;
}

LRESULT WindowSubclass::PassOn(UINT message, WPARAM wParam, LPARAM lParam) const {
    return DefSubclassProc(control_, message, wParam, lParam);
}

LRESULT CALLBACK WindowSubclass::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR selfPointer) {
    auto* self = reinterpret_cast<WindowSubclass*>(selfPointer);
    if (message == WM_NCDESTROY) {
        // Detaching while the handle is still valid stops the destructor from using a dead one;
        // control_ is then null, so window is passed on.
        self->Detach();
        return DefSubclassProc(window, message, wParam, lParam);
    }
    if (const std::optional<LRESULT> answer = self->OnMessage(message, wParam, lParam)) return *answer;
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace vardel::win32
