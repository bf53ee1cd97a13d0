#pragma once
// Time, message pumping and window timers of the UI thread. The timers live on a
// message-only window of their own, so any message loop of the thread (a modal dialog's
// included) runs them.

#include <windows.h>

#include <map>

#include "platform/clock.h"

namespace vardel::win32 {

class Win32Clock final : public Clock {
public:
    uint32_t TickCount() const override { return GetTickCount(); }
    void Sleep(uint32_t ms) override { ::Sleep(ms); }
    void PumpMessages() override;
};

class Win32TimerService final : public TimerService {
public:
    Win32TimerService();
    ~Win32TimerService() override;
    Win32TimerService(const Win32TimerService&) = delete;
    Win32TimerService& operator=(const Win32TimerService&) = delete;

    bool Arm(uint32_t id, uint32_t periodMs, Handler handler) override;
    void Kill(uint32_t id) override;
    bool IsArmed(uint32_t id) const override { return handlers_.count(id) != 0; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Fire(uint32_t id);

    HWND sink_ = nullptr;
    std::map<uint32_t, Handler> handlers_;
};

}  // namespace vardel::win32
