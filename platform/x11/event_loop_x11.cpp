#include "platform/x11/event_loop_x11.h"

#include <poll.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace vardel::x11 {

X11EventLoop::X11EventLoop(Display* display) : display_(display) {}

uint64_t X11EventLoop::NowMs() const {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

uint32_t X11EventLoop::TickCount() const { return static_cast<uint32_t>(NowMs()); }

void X11EventLoop::Sleep(uint32_t ms) {
    timespec pause{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0) {
    }
}

bool X11EventLoop::Arm(uint32_t id, uint32_t periodMs, Handler handler) {
    if (!handler) return false;
    // A zero period fires at every pump, as a system timer of the shortest period would.
    timers_[id] = Timer{periodMs, NowMs() + periodMs, ++generations_, std::move(handler)};
    return true;
}

void X11EventLoop::Kill(uint32_t id) { timers_.erase(id); }

int X11EventLoop::NextTimeout() const {
    if (timers_.empty()) return -1;
    const uint64_t now = NowMs();
    uint64_t next = UINT64_MAX;
    for (const auto& [id, timer] : timers_) next = std::min(next, timer.dueMs);
    return next <= now ? 0 : static_cast<int>(std::min<uint64_t>(next - now, 60000));
}

void X11EventLoop::PumpMessages() {
    // The events queued now, each one read only while still queued: a handler may take
    // some from the queue itself (a paint takes the other Expose events with it).
    for (int budget = XPending(display_); budget > 0 && !quit_ && XEventsQueued(display_, QueuedAlready) > 0; --budget) {
        XEvent event{};
        XNextEvent(display_, &event);
        if (onEvent_) onEvent_(event);
    }
    if (quit_) return;
    // Each timer due now runs once; a handler may kill, re-arm or arm any timer.
    const uint64_t now = NowMs();
    std::vector<std::pair<uint32_t, uint64_t>> due;
    for (const auto& [id, timer] : timers_)
        if (timer.dueMs <= now) due.emplace_back(id, timer.generation);
    for (const auto& [id, generation] : due) {
        auto it = timers_.find(id);
        if (it == timers_.end() || it->second.generation != generation || quit_) continue;
        it->second.dueMs = NowMs() + it->second.periodMs;
        const Handler handler = it->second.handler;  // the handler may replace its own timer
        handler();
    }
    XFlush(display_);
}

void X11EventLoop::Run() {
    const int fd = ConnectionNumber(display_);
    while (!quit_) {
        PumpMessages();
        if (quit_ || XPending(display_) > 0) continue;
        pollfd connection{fd, POLLIN, 0};
        poll(&connection, 1, NextTimeout());
    }
}

}  // namespace vardel::x11
