#pragma once
// The one owner of a resource released by a single call: Release(handle), or, for a
// resource that lives on something else (an X resource on its display connection),
// Release(context..., handle) with the context given beside the handle. Non-copyable,
// movable; an empty owner (a value-initialised handle) releases nothing. A move swaps,
// so what an assignment replaces goes with the moved-from owner. The thread rules are
// the resource's own.

#include <tuple>
#include <utility>

namespace vardel {

template <typename Handle, auto Release, typename... Context>
class Owned {
public:
    Owned() = default;
    explicit Owned(Context... context, Handle handle) : context_(context...), handle_(handle) {}
    ~Owned() {
        if (handle_ != Handle{}) {
            std::apply([this](Context... context) { Release(context..., handle_); }, context_);
        }
    }
    Owned(Owned&& other) noexcept
        : context_(std::exchange(other.context_, {})), handle_(std::exchange(other.handle_, Handle{})) {}
    Owned& operator=(Owned&& other) noexcept {
        std::swap(context_, other.context_);
        std::swap(handle_, other.handle_);
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }

private:
    std::tuple<Context...> context_{};
    Handle handle_{};
};

}  // namespace vardel
