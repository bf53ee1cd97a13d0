#pragma once
// A virtual clock with window timers and scheduled desktop events, for tests and
// headless runs. Nothing runs on its own: time moves only through Sleep, Advance and
// RunFor. Timers fire only while messages are pumped (also inside a handler's own
// pumping wait); scheduled events fire as time passes them, pumping or not.
// Single-threaded.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/clock.h"

namespace vardel::sim {

class SimClock final : public Clock, public TimerService {
public:
    // The smallest period the system's timers accept; shorter ones are raised to it.
    static constexpr uint32_t kMinimumTimerPeriod = 10;

    explicit SimClock(uint32_t startTick = 0) : startTick_(startTick) {}

    uint32_t TickCount() const override { return static_cast<uint32_t>(startTick_ + elapsed_); }
    void Sleep(uint32_t ms) override { Advance(ms); }
    void PumpMessages() override;

    bool Arm(uint32_t id, uint32_t periodMs, Handler handler) override;
    void Kill(uint32_t id) override;
    bool IsArmed(uint32_t id) const override { return timers_.count(id) != 0; }

    // Moves time forward, firing scheduled events in time order on the way; no timers.
    void Advance(uint32_t ms);
    // The UI thread's message loop: pumps whenever a timer or event is due, for `ms`.
    void RunFor(uint32_t ms);
    // Runs `event` when time reaches `delayMs` from now (at once on the next advance for 0).
    void After(uint32_t delayMs, std::function<void()> event);

    uint64_t Elapsed() const { return elapsed_; }
    // How often each timer id has fired, for tests.
    uint64_t FireCount(uint32_t id) const;
    // The timer whose handler runs now, the innermost one where handlers nest; 0 when none.
    uint32_t FiringTimer() const { return firing_.empty() ? 0 : firing_.back(); }

private:
    struct Timer {
        uint32_t period = 0;
        uint64_t lastFired = 0;
        Handler handler;
    };
    uint64_t NextDue(uint64_t limit) const;

    uint32_t startTick_;
    uint64_t elapsed_ = 0;
    std::map<uint32_t, Timer> timers_;
    std::multimap<uint64_t, std::function<void()>> events_;
    std::map<uint32_t, uint64_t> fireCounts_;
    std::vector<uint32_t> firing_;
};

}  // namespace vardel::sim
