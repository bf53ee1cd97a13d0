#pragma once
// Screen pixels from the root window: MIT-SHM (XShmGetImage) into a shared segment kept
// between captures while the rectangle's on-screen size holds, or XGetImage where the
// server has no shared memory (a remote display). The output image's storage is reused
// when its size already fits. TrueColor visuals of 24 or 32 bits a pixel. Only what lies
// on a monitor (RandR's, else the whole root) is read: the root's parts beyond every
// monitor and beyond the root read as kOffScreenColour. UI thread only.

#include <X11/Xlib.h>

#include <vector>

#include "platform/screen_capture.h"
#include "platform/x11/x11_handles.h"

namespace vardel::x11 {

class X11ScreenCapture final : public ScreenCapture {
public:
    explicit X11ScreenCapture(Display* display);

    bool Capture(const Rect& inclusiveScreenRect, CxImage& out) override;
    bool UsesSharedMemory() const { return useShm_; }

private:
    // The root's pixels of `area` (exclusive, on the screen); null when the read failed.
    XImage* Read(const Rect& area);
    // Reads `part` (exclusive, on the screen, inside `r`) into its place in `out`, the
    // capture of the inclusive rectangle `r`.
    bool ReadInto(const Rect& r, const Rect& part, CxImage& out);
    // The monitors' rectangles (exclusive), or the root's when RandR tells none.
    std::vector<Rect> Monitors() const;

    Display* display_;
    Window root_;
    bool useShm_;
    ShmImage shm_;
    OwnedImage plain_;  // the last XGetImage's result, kept until the next read
};

}  // namespace vardel::x11
