#pragma once
// A control's messages routed to a member function, through the common controls'
// subclassing (the control keeps its own window procedure for everything left to it).
// Removed on destruction or when the control is destroyed. UI thread only.

#include <windows.h>

#include <optional>

namespace vardel::win32 {

class WindowSubclass {
public:
    WindowSubclass() = default;
    virtual ~WindowSubclass();
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;

    // False when the control does not exist or cannot be subclassed.
    bool Attach(HWND control);
    HWND Handle() const { return control_; }

protected:
    // One message; nullopt passes it on to the control's own procedure.
    virtual std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
    void Detach();

    HWND control_ = nullptr;
};

}  // namespace vardel::win32
