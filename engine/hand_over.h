#pragma once
// Values the UI thread and the decision worker hand over to each other.
//
// engineBusy is the one hand-over: the UI thread sets it before starting the worker and
// writes the worker's input (workRecords, workDropPoint) only while it is clear; the
// worker writes decidedSource, then decidedMove, then clears engineBusy with a release
// store, which a reader's acquire load pairs with. decidedMove and decidedSource are
// also written by the UI thread (scatter moves, ResetMove) while a worker may run: each
// point is one atomic value, so the last writer wins.

#include <atomic>
#include <cstdint>

#include "image/types.h"

namespace vardel {

class AtomicPoint {
public:
    explicit AtomicPoint(Point p) : bits_(Pack(p)) {}
    Point Load() const { return Unpack(bits_.load(std::memory_order_acquire)); }
    void Store(Point p) { bits_.store(Pack(p), std::memory_order_release); }

private:
    static uint64_t Pack(Point p) {
        return (uint64_t{static_cast<uint32_t>(p.x)} << 32) | static_cast<uint32_t>(p.y);
    }
    static Point Unpack(uint64_t bits) {
        return Point{static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)), static_cast<int32_t>(static_cast<uint32_t>(bits))};
    }
    std::atomic<uint64_t> bits_;
};

extern std::atomic<bool> engineBusy;
// The point a move clicks last; (-1, -1) means no move.
extern AtomicPoint decidedMove;
// The point clicked before decidedMove in a two-click move; (-1, -1) for one click.
extern AtomicPoint decidedSource;

// Both points to (-1, -1).
void ResetMove();

// UI-thread flags that force a new decision; consumed by the next PlanActions.
extern bool rethinkRequested;
extern bool settingsChanged;

}  // namespace vardel
