#pragma once
// Values the UI thread and the decision worker hand over to each other.
//
// engineBusy is the one hand-over: the UI thread sets it before starting the worker and
// writes the worker's input (engineState.workRecords, workDropPoint) only while it is clear; the
// worker writes decidedSource, then decidedMove, then clears engineBusy with a release
// store, which a reader's acquire load pairs with. decidedMove and decidedSource are
// also written by the UI thread (scatter moves, ResetMove) while a worker may run: each
// point is one atomic value, so the last writer wins.

#include <atomic>
#include <cstdint>

#include "image/types.h"

namespace vardel {

// An atomic value that a whole-struct assignment may copy (the process state's reset):
// the copy is a load then a store, not one atomic step.
template <typename T>
class CopyableAtomic : public std::atomic<T> {
public:
    using std::atomic<T>::atomic;
    CopyableAtomic(const CopyableAtomic& other) : std::atomic<T>(other.load()) {}
    CopyableAtomic& operator=(const CopyableAtomic& other) {
        this->store(other.load());
        return *this;
    }
};

class AtomicPoint {
public:
    explicit AtomicPoint(Point p) : bits_(Pack(p)) {}
    // Copies as CopyableAtomic does.
    AtomicPoint(const AtomicPoint& other) : bits_(other.bits_.load()) {}
    AtomicPoint& operator=(const AtomicPoint& other) {
        bits_.store(other.bits_.load());
        return *this;
    }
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

struct HandOver {
    CopyableAtomic<bool> engineBusy{false};
    // The point a move clicks last; (-1, -1) means no move.
    AtomicPoint decidedMove{kAbsentPoint};
    // The point clicked before decidedMove in a two-click move; (-1, -1) for one click.
    AtomicPoint decidedSource{kAbsentPoint};
};
extern HandOver handOver;

// Writes handOver: both points to (-1, -1).
void ResetMove();

}  // namespace vardel
