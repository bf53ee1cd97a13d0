#pragma once
// One owner for each X resource the program acquires: the display connection, client-side
// images, shared-memory segments, graphics contexts and pixmaps. Non-copyable, movable;
// an empty owner releases nothing. The display must outlive everything made on it. UI
// thread only.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <memory>

#include "platform/owned.h"

namespace vardel::x11 {

inline void CloseDisplay(Display* display) { XCloseDisplay(display); }
inline void DestroyImage(XImage* image) { XDestroyImage(image); }

using DisplayConnection = Owned<Display*, CloseDisplay>;
// An image whose pixels Xlib allocated (XGetImage, XCreateImage with malloc'd data).
using OwnedImage = Owned<XImage*, DestroyImage>;

// Resources of the server, released on the display they were made on.
inline void FreeGc(Display* display, GC gc) { XFreeGC(display, gc); }
inline void FreePixmap(Display* display, Pixmap pixmap) { XFreePixmap(display, pixmap); }
inline void DestroyWindow(Display* display, Window window) { XDestroyWindow(display, window); }

using OwnedGc = Owned<GC, FreeGc, Display*>;
using OwnedPixmap = Owned<Pixmap, FreePixmap, Display*>;
using OwnedWindow = Owned<Window, DestroyWindow, Display*>;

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
