#pragma once
// The UI thread's one event loop: the X connection's events and the window timers. Run
// sleeps in poll on the connection's file descriptor until an event comes or the next
// timer is due, so an idle program takes no processor time. Pumping dispatches the X
// events queued now, then runs each timer that is due once. Handlers may pump again
// (nested). UI thread only.

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <map>

#include "platform/clock.h"

namespace vardel::x11 {

class X11EventLoop final : public Clock, public TimerService {
public:
    using EventHandler = std::function<void(XEvent&)>;

    explicit X11EventLoop(Display* display);

    // Where X events go; events before a handler is set are dropped.
    void SetEventHandler(EventHandler handler) { onEvent_ = std::move(handler); }
    // Pumps and waits until Quit; returns at once when Quit was asked for already.
    void Run();
    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    // Clock: CLOCK_MONOTONIC in milliseconds.
    uint32_t TickCount() const override;
    void Sleep(uint32_t ms) override;
    void PumpMessages() override;

    bool Arm(uint32_t id, uint32_t periodMs, Handler handler) override;
    void Kill(uint32_t id) override;
    bool IsArmed(uint32_t id) const override { return timers_.count(id) != 0; }

private:
    struct Timer {
        uint32_t periodMs = 0;
        uint64_t dueMs = 0;
        uint64_t generation = 0;  // a new Arm of the same id is another timer
        Handler handler;
    };
    uint64_t NowMs() const;
    // Milliseconds until the next timer is due (0 when one is due now); -1 with none.
    int NextTimeout() const;

    Display* display_;
    EventHandler onEvent_;
    std::map<uint32_t, Timer> timers_;
    uint64_t generations_ = 0;
    bool quit_ = false;
};

}  // namespace vardel::x11
