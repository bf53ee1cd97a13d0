#include "platform/x11/screen_capture_x11.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/x11/x11_display.h"

namespace vardel::x11 {
namespace {

// The bit position of a visual's colour mask's lowest byte.
int ShiftOf(unsigned long mask) { return mask ? std::countr_zero(mask) : 0; }

}  // namespace

X11ScreenCapture::X11ScreenCapture(Display* display)
    : display_(display), root_(DefaultRootWindow(display)), useShm_(XShmQueryExtension(display) != False) {}

XImage* X11ScreenCapture::Read(const Rect& area) {
    const int width = area.Width();
    const int height = area.Height();
    if (useShm_) {
        if (!shm_ || shm_.get()->width != width || shm_.get()->height != height) {
            shm_ = ShmImage{};  // the old segment goes before the new one is made
            shm_ = ShmImage(display_, width, height);
        }
        if (shm_) {
            const ErrorTrap trap(display_);
            if (XShmGetImage(display_, root_, shm_.get(), area.left, area.top, AllPlanes) && !trap.Failed())
                return shm_.get();
        }
        // No segment could be had or read: plain reads from now on.
        useShm_ = false;
        shm_ = ShmImage{};
    }
    const ErrorTrap trap(display_);
    plain_ = OwnedImage{XGetImage(display_, root_, area.left, area.top, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap)};
    if (trap.Failed()) plain_ = OwnedImage{};
    return plain_.get();
}

bool X11ScreenCapture::Capture(const Rect& r, CxImage& out) {
    if (r.IsInclusiveEmpty()) {
        out.Release();
        return false;
    }
    const auto width = static_cast<uint32_t>(r.InclusiveWidth());
    const auto height = static_cast<uint32_t>(r.InclusiveHeight());
    if (out.IsEmpty() || out.Width() != width || out.Height() != height || out.BitsPerPixel() != 24 || out.HasPalette()) {
        if (!out.Create(width, height, 24)) return false;
    }

    const int screen = DefaultScreen(display_);
    const Rect area{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right + 1, DisplayWidth(display_, screen)),
                    std::min(r.bottom + 1, DisplayHeight(display_, screen))};
    const bool whole = area == Rect{r.left, r.top, r.right + 1, r.bottom + 1};
    // Parts off the screen read as black.
    if (!whole) std::memset(out.PixelData(), 0, size_t{out.RowStride()} * height);
    if (area.Width() <= 0 || area.Height() <= 0) return true;

    XImage* image = Read(area);
    if (!image || image->bits_per_pixel != 32) {
        out.Release();
        return false;
    }
    const int red = ShiftOf(image->red_mask);
    const int green = ShiftOf(image->green_mask);
    const int blue = ShiftOf(image->blue_mask);
    const bool bgrx = red == 16 && green == 8 && blue == 0 && image->byte_order == LSBFirst;
    for (int y = 0; y < area.Height(); ++y) {
        const auto* source = reinterpret_cast<const uint32_t*>(image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line);
        uint8_t* target = out.RowPointer(height - 1 - static_cast<uint32_t>(area.top - r.top + y)) +
                          size_t{3} * static_cast<size_t>(area.left - r.left);
        if (bgrx) {
            for (int x = 0; x < area.Width(); ++x, target += 3) {
                const uint32_t pixel = source[x];
                target[0] = static_cast<uint8_t>(pixel);
                target[1] = static_cast<uint8_t>(pixel >> 8);
                target[2] = static_cast<uint8_t>(pixel >> 16);
            }
            continue;
        }
        for (int x = 0; x < area.Width(); ++x, target += 3) {
            const unsigned long pixel = XGetPixel(image, x, y);
            target[0] = static_cast<uint8_t>(pixel >> blue);
            target[1] = static_cast<uint8_t>(pixel >> green);
            target[2] = static_cast<uint8_t>(pixel >> red);
        }
    }
    return true;
}

}  // namespace vardel::x11
