#pragma once
// Ports: time, message pumping and window timers. UI thread only.

#include <cstdint>
#include <functional>

namespace vardel {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some start, wrapping at 2^32; compare with unsigned differences.
    virtual uint32_t TickCount() const = 0;
    // Blocks the calling thread; timers do not run.
    virtual void Sleep(uint32_t ms) = 0;
    // Dispatches every waiting message of the UI thread (timers included) and returns
    // when the queue is empty, or at a quit request, which it leaves for the thread's
    // main message loop. Handlers may pump again (nested).
    virtual void PumpMessages() = 0;
};

inline uint32_t TicksSince(const Clock& clock, uint32_t startTick) { return clock.TickCount() - startTick; }

// Window timers of the UI: arming an id that is armed replaces it. A handler runs on the
// UI thread while messages are pumped, at most once per pump per timer.
class TimerService {
public:
    using Handler = std::function<void()>;
    virtual ~TimerService() = default;
    virtual bool Arm(uint32_t id, uint32_t periodMs, Handler handler) = 0;
    virtual void Kill(uint32_t id) = 0;
    virtual bool IsArmed(uint32_t id) const = 0;
};

}  // namespace vardel
