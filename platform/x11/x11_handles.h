#pragma once
// One owner for each X resource the program acquires: the display connection, client-side
// images, shared-memory segments, graphics contexts and pixmaps. Non-copyable, movable;
// an empty owner releases nothing. The display must outlive everything made on it. UI
// thread only.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <memory>
#include <utility>

namespace vardel::x11 {

// A resource released by one call on the resource alone.
template <typename Handle, auto Release>
class OwnedX {
public:
    OwnedX() = default;
    explicit OwnedX(Handle handle) : handle_(handle) {}
    ~OwnedX() {
        if (handle_) Release(handle_);
    }
    OwnedX(OwnedX&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
    OwnedX& operator=(OwnedX&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    OwnedX(const OwnedX&) = delete;
    OwnedX& operator=(const OwnedX&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }

private:
    Handle handle_{};
};

inline void CloseDisplay(Display* display) { XCloseDisplay(display); }
inline void DestroyImage(XImage* image) { XDestroyImage(image); }

using DisplayConnection = OwnedX<Display*, CloseDisplay>;
// An image whose pixels Xlib allocated (XGetImage, XCreateImage with malloc'd data).
using OwnedImage = OwnedX<XImage*, DestroyImage>;

// A resource of the server released by one call on the display and the resource.
template <typename Id, auto Release>
class ServerResource {
public:
    ServerResource() = default;
    ServerResource(Display* display, Id id) : display_(display), id_(id) {}
    ~ServerResource() { Reset(); }
    ServerResource(ServerResource&& other) noexcept
        : display_(std::exchange(other.display_, nullptr)), id_(std::exchange(other.id_, Id{})) {}
    ServerResource& operator=(ServerResource&& other) noexcept {
        std::swap(display_, other.display_);
        std::swap(id_, other.id_);
        return *this;
    }
    ServerResource(const ServerResource&) = delete;
    ServerResource& operator=(const ServerResource&) = delete;

    Id get() const { return id_; }
    explicit operator bool() const { return id_ != Id{}; }
    void Reset() {
        if (display_ && id_ != Id{}) Release(display_, id_);
        id_ = Id{};
    }

private:
    Display* display_ = nullptr;
    Id id_{};
};

inline void FreeGc(Display* display, GC gc) { XFreeGC(display, gc); }
inline void FreePixmap(Display* display, Pixmap pixmap) { XFreePixmap(display, pixmap); }
inline void DestroyWindow(Display* display, Window window) { XDestroyWindow(display, window); }

using OwnedGc = ServerResource<GC, FreeGc>;
using OwnedPixmap = ServerResource<Pixmap, FreePixmap>;
using OwnedWindow = ServerResource<Window, DestroyWindow>;

// A shared-memory image: the System V segment (removed at once, so it goes with the last
// detach even if the process dies), attached here and by the server, and the XImage over
// it. Empty when any step failed.
class ShmImage {
public:
    ShmImage() = default;
    // A ZPixmap image of `width` x `height` in the default visual of `display`.
    ShmImage(Display* display, int width, int height);
    ~ShmImage();
    ShmImage(ShmImage&& other) noexcept;
    ShmImage& operator=(ShmImage&& other) noexcept;
    ShmImage(const ShmImage&) = delete;
    ShmImage& operator=(const ShmImage&) = delete;

    XImage* get() const { return image_; }
    explicit operator bool() const { return image_ != nullptr; }

private:
    void Release();

    Display* display_ = nullptr;
    XImage* image_ = nullptr;
    // On the heap: the image keeps its address (obdata), which a move must not change.
    std::unique_ptr<XShmSegmentInfo> segment_;
    bool attached_ = false;
};

}  // namespace vardel::x11
