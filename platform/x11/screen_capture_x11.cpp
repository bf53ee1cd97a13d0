#include "platform/x11/screen_capture_x11.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <X11/extensions/Xrandr.h>

#include "platform/x11/x11_display.h"

namespace vardel::x11 {
namespace {

// The bit position of a visual's colour mask's lowest byte.
int ShiftOf(unsigned long mask) { return mask ? std::countr_zero(mask) : 0; }

// The pixels from `x` on of a row of 32-bit pixels 0x00RRGGBB (little-endian: blue,
// green, red, unused) as 24-bit blue, green, red, one at a time.
void ConvertBgrxPixels(const uint32_t* source, uint8_t* target, int x, int width) {
    for (target += size_t{3} * static_cast<size_t>(x); x < width; ++x, target += 3) {
        const uint32_t pixel = source[x];
        target[0] = static_cast<uint8_t>(pixel);
        target[1] = static_cast<uint8_t>(pixel >> 8);
        target[2] = static_cast<uint8_t>(pixel >> 16);
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Four pixels at a time with one byte shuffle. Each store writes 16 bytes of which the
// next store overwrites the last 4, so the loop stops where a store would pass the row's
// 3 x width bytes, and the rest goes one pixel at a time.
__attribute__((target("ssse3"))) void ConvertBgrxRowSsse3(const uint32_t* source, uint8_t* target, int width) {
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 0;
    for (; x + 6 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + size_t{3} * static_cast<size_t>(x)),
                         _mm_shuffle_epi8(pixels, pack));
    }
    ConvertBgrxPixels(source, target, x, width);
}
#endif

// A row of 32-bit pixels 0x00RRGGBB as 24-bit blue, green, red.
void ConvertBgrxRow(const uint32_t* source, uint8_t* target, int width) {
#if defined(__x86_64__) || defined(__i386__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        ConvertBgrxRowSsse3(source, target, width);
        return;
    }
#endif
    ConvertBgrxPixels(source, target, 0, width);
}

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

std::vector<Rect> X11ScreenCapture::Monitors() const {
    std::vector<Rect> monitors;
    int count = 0;
    if (XRRMonitorInfo* info = XRRGetMonitors(display_, root_, True, &count)) {
        for (int i = 0; i < count; ++i)
            monitors.push_back(Rect{info[i].x, info[i].y, info[i].x + info[i].width, info[i].y + info[i].height});
        XRRFreeMonitors(info);
    }
    if (monitors.empty()) {
        const int screen = DefaultScreen(display_);
        monitors.push_back(Rect{0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)});
    }
    return monitors;
}

bool X11ScreenCapture::ReadInto(const Rect& r, const Rect& part, CxImage& out) {
    XImage* image = Read(part);
    if (!image || image->bits_per_pixel != 32) return false;
    const int red = ShiftOf(image->red_mask);
    const int green = ShiftOf(image->green_mask);
    const int blue = ShiftOf(image->blue_mask);
    const bool bgrx = red == 16 && green == 8 && blue == 0 && image->byte_order == LSBFirst;
    for (int y = 0; y < part.Height(); ++y) {
        const auto* source = reinterpret_cast<const uint32_t*>(image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line);
        uint8_t* target = out.RowPointer(out.Height() - 1 - static_cast<uint32_t>(part.top - r.top + y)) +
                          size_t{3} * static_cast<size_t>(part.left - r.left);
        if (bgrx) {
            ConvertBgrxRow(source, target, part.Width());
            continue;
        }
        for (int x = 0; x < part.Width(); ++x, target += 3) {
            const unsigned long pixel = XGetPixel(image, x, y);
            target[0] = static_cast<uint8_t>(pixel >> blue);
            target[1] = static_cast<uint8_t>(pixel >> green);
            target[2] = static_cast<uint8_t>(pixel >> red);
        }
    }
    return true;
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

    const Rect wanted{r.left, r.top, r.right + 1, r.bottom + 1};
    const std::vector<Rect> monitors = Monitors();
    const auto inside = [](const Rect& a, const Rect& b) {
        return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
    };
    for (const Rect& monitor : monitors) {
        if (inside(wanted, monitor)) {
            if (ReadInto(r, wanted, out)) return true;
            out.Release();
            return false;
        }
    }
    // Partly off the monitors (a maximised window reaches past their edges): each
    // monitor's part at its place, over the off-screen colour.
    uint8_t* first = out.PixelData();
    for (uint32_t x = 0; x < width; ++x) {
        first[3 * x] = BlueOf(kOffScreenColour);
        first[3 * x + 1] = GreenOf(kOffScreenColour);
        first[3 * x + 2] = RedOf(kOffScreenColour);
    }
    for (uint32_t y = 1; y < height; ++y) std::memcpy(first + size_t{out.RowStride()} * y, first, out.RowStride());
    for (const Rect& monitor : monitors) {
        const Rect part{std::max(wanted.left, monitor.left), std::max(wanted.top, monitor.top),
                        std::min(wanted.right, monitor.right), std::min(wanted.bottom, monitor.bottom)};
        if (part.Width() <= 0 || part.Height() <= 0) continue;
        if (!ReadInto(r, part, out)) {
            out.Release();
            return false;
        }
    }
    return true;
}

}  // namespace vardel::x11
