#include "platform/win32/clock_win.h"

namespace vardel::win32 {
namespace {

constexpr wchar_t kSinkClass[] = L"VardelTimerSink";

}  // namespace

void Win32Clock::PumpMessages() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // This pump runs nested inside handlers (pumping waits of move execution, timer
            // handlers), below the message loop that owns the program's life. Taken here,
            // the quit request would be lost and that loop would never end, so it is posted
            // again for that loop to receive once control unwinds to it. The pump stops at
            // once: it would only take the request again, and nothing more should be
            // dispatched after a quit request.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

Win32TimerService::Win32TimerService() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kSinkClass;
    RegisterClassW(&windowClass);  // fails harmlessly when a second service registers again
    sink_ = CreateWindowExW(0, kSinkClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (sink_) SetWindowLongPtrW(sink_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32TimerService::~Win32TimerService() {
    if (!sink_) return;
    for (const auto& [id, handler] : handlers_) KillTimer(sink_, id);
    DestroyWindow(sink_);
}

bool Win32TimerService::Arm(uint32_t id, uint32_t periodMs, Handler handler) {
    if (!sink_ || SetTimer(sink_, id, periodMs, nullptr) == 0) return false;
    handlers_[id] = std::move(handler);
    return true;
}

void Win32TimerService::Kill(uint32_t id) {
    if (sink_) KillTimer(sink_, id);
    handlers_.erase(id);
}

void Win32TimerService::Fire(uint32_t id) {
    auto it = handlers_.find(id);
    if (it == handlers_.end()) return;
    Handler handler = it->second;  // the handler may kill or re-arm its own timer
    handler();
}

LRESULT CALLBACK Win32TimerService::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        if (auto* service = reinterpret_cast<Win32TimerService*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
            service->Fire(static_cast<uint32_t>(wParam));
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vardel::win32
