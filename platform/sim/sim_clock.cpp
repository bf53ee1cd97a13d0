/*
 * Moves a simulated time by hand and runs timers and scheduled events against it. Time changes in
 * Advance, which runs the events it passes, while timers wait for PumpMessages. RunFor joins the
 * two, stepping from one due moment to the next and pumping after each step. Handlers may call
 * back in, so state is updated before they run.
 */
#include "platform/sim/sim_clock.h"

#include <algorithm>
#include <utility>

namespace vardel::sim {

void SimClock::PumpMessages() {
    // Each timer that is due fires once per pump, in id order, as the system posts at
    // most one timer message per timer.
    std::vector<uint32_t> due;
    for (const auto& [id, timer] : timers_) {
        if (elapsed_ - timer.lastFired >= timer.period) due.push_back(id);
    }
    for (uint32_t id : due) {
        auto it = timers_.find(id);
        // Looked up again because a handler run earlier in this pump may have killed this timer,
        // re-armed it or fired it in a nested pump.
        if (it == timers_.end() || elapsed_ - it->second.lastFired < it->second.period) continue;
        // Missed periods merge: with period 10 and 35 ms gone it fires once, then next at 45.
        it->second.lastFired = elapsed_;
        ++fireCounts_[id];
        Handler handler = it->second.handler;  // the handler may kill or re-arm its timer
        firing_.push_back(id);
        handler();
        firing_.pop_back();
    }
}

bool SimClock::Arm(uint32_t id, uint32_t periodMs, Handler handler) {
    timers_[id] = Timer{std::max(periodMs, kMinimumTimerPeriod), elapsed_, std::move(handler)};
    return true;
}

void SimClock::Kill(uint32_t id) { timers_.erase(id); }

void SimClock::Advance(uint32_t ms) {
    const uint64_t target = elapsed_ + ms;
    while (!events_.empty() && events_.begin()->first <= target) {
        auto node = events_.extract(events_.begin());
        // An event may itself advance time, so the clock must not be set back here.
        elapsed_ = std::max(elapsed_, node.key());
        node.mapped()();
    }
    elapsed_ = std::max(elapsed_, target);
}

uint64_t SimClock::NextDue(uint64_t limit) const {
    uint64_t next = limit;
    for (const auto& [id, timer] : timers_) next = std::min(next, timer.lastFired + timer.period);
    if (!events_.empty()) next = std::min(next, events_.begin()->first);
    return next;
}

void SimClock::RunFor(uint32_t ms) {
    const uint64_t end = elapsed_ + ms;
    PumpMessages();
    while (elapsed_ < end) {
        // At least 1 ms ahead, so a due moment already past cannot stall the loop.
        const uint64_t next = std::clamp(NextDue(end), elapsed_ + 1, end);
        Advance(static_cast<uint32_t>(next - elapsed_));
        PumpMessages();
    }
}

void SimClock::After(uint32_t delayMs, std::function<void()> event) {
    events_.emplace(elapsed_ + delayMs, std::move(event));
}

uint64_t SimClock::FireCount(uint32_t id) const {
    auto it = fireCounts_.find(id);
    return it == fireCounts_.end() ? 0 : it->second;
}

}  // namespace vardel::sim
