#pragma once
// RAII owners of USER objects the program creates itself (shared system and resource
// icons and cursors are never destroyed and need none). Non-copyable, movable. UI thread
// only.

#include <windows.h>

#include <utility>

namespace vardel::win32 {

template <typename Handle, BOOL(WINAPI* Destroy)(Handle)>
class UserObject {
public:
    UserObject() = default;
    explicit UserObject(Handle object) : object_(object) {}
    ~UserObject() {
        if (object_) Destroy(object_);
    }
    UserObject(UserObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    UserObject& operator=(UserObject&& other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    UserObject(const UserObject&) = delete;
    UserObject& operator=(const UserObject&) = delete;

    Handle get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    Handle object_ = nullptr;
};

// An icon loaded at a chosen size (LoadImage without LR_SHARED): DestroyIcon.
using OwnedIcon = UserObject<HICON, &DestroyIcon>;
// A menu loaded from a resource: DestroyMenu.
using OwnedMenu = UserObject<HMENU, &DestroyMenu>;

}  // namespace vardel::win32
