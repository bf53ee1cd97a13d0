#pragma once
// A dialog built from a dialog resource, run modally, with its messages answered by a
// member function. The object must outlive the modal run. UI thread only.

#include <windows.h>

#include <optional>

namespace vardel::win32 {

class DialogBase {
public:
    DialogBase(HINSTANCE instance, int templateId) : instance_(instance), templateId_(templateId) {}
    virtual ~DialogBase() = default;
    DialogBase(const DialogBase&) = delete;
    DialogBase& operator=(const DialogBase&) = delete;

    // Runs the dialog until EndDialog; its result, or -1 when it could not be created.
    INT_PTR RunModal(HWND owner);
    HWND Handle() const { return window_; }
    HINSTANCE Instance() const { return instance_; }
    // Control `id`'s window rectangle in this dialog's client coordinates; all zero when
    // there is no such control.
    RECT ControlRect(int id) const;

protected:
    // One message; nullopt leaves it to the dialog manager. For messages whose answer is
    // not the dialog procedure's return value, answer with Answer().
    virtual std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Handled, with `result` as the message's result.
    INT_PTR Answer(LRESULT result) const;

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance_;
    int templateId_;
    HWND window_ = nullptr;
};

}  // namespace vardel::win32
