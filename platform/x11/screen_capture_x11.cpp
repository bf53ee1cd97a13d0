#include "platform/x11/screen_capture_x11.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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
            ConvertBgrxRow(source, target, area.Width());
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
