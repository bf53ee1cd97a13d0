#include "platform/win32/screen_capture_win.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace vardel::win32 {
namespace {

BOOL CALLBACK CollectMonitor(HMONITOR, HDC, LPRECT rect, LPARAM list) {
    reinterpret_cast<std::vector<RECT>*>(list)->push_back(*rect);
    return TRUE;
}

// The monitors' rectangles in virtual-screen coordinates; empty when they cannot be had.
std::vector<RECT> MonitorRects() {
    std::vector<RECT> monitors;
    if (!EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors))) monitors.clear();
    return monitors;
}

// Rows of 24-bit pixels of `width`, each padded to a multiple of 4 bytes, all one colour.
void FillRows(void* bits, int width, int height, ColourRef colour) {
    const size_t stride = (size_t{3} * static_cast<size_t>(width) + 3) & ~size_t{3};
    auto* row = static_cast<uint8_t*>(bits);
    for (int x = 0; x < width; ++x) {
        row[3 * x] = BlueOf(colour);
        row[3 * x + 1] = GreenOf(colour);
        row[3 * x + 2] = RedOf(colour);
    }
    for (int y = 1; y < height; ++y) std::memcpy(row + stride * static_cast<size_t>(y), row, stride);
}

}  // namespace

Win32ScreenCapture::Target::Target(int w, int h) : width(w), height(h) {
    if (!screen || !memory) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;  // positive: bottom-up, as CxImage stores its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    section = GdiBitmap{CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0)};
    if (!section || !bits) return;
    // Declared after both, so the selection is undone before the section and the DC go.
    selected.emplace(memory.get(), section.get());
}

Win32ScreenCapture::Target* Win32ScreenCapture::TargetFor(int width, int height) {
    if (target_ && target_->width == width && target_->height == height) return target_.get();
    target_.reset();
    auto made = std::make_unique<Target>(width, height);
    if (!made->selected || !*made->selected) return nullptr;
    target_ = std::move(made);
    return target_.get();
}

bool Win32ScreenCapture::CopyFromScreens(Target& target, const Rect& r) {
    const RECT wanted{r.left, r.top, r.right + 1, r.bottom + 1};
    const std::vector<RECT> monitors = MonitorRects();
    for (const RECT& monitor : monitors) {
        RECT inside{};
        if (IntersectRect(&inside, &wanted, &monitor) && EqualRect(&inside, &wanted))
            return BitBlt(target.memory.get(), 0, 0, target.width, target.height, target.screen.get(), r.left, r.top,
                          SRCCOPY) != FALSE;
    }
    // Partly off the screens (a maximised window reaches past their edges): one read of
    // the whole rectangle fails whole on some systems, so each monitor's part is read on
    // its own, at its place, over the off-screen colour.
    GdiFlush();
    FillRows(target.bits, target.width, target.height, kOffScreenColour);
    for (const RECT& monitor : monitors) {
        RECT part{};
        if (!IntersectRect(&part, &wanted, &monitor)) continue;
        if (!BitBlt(target.memory.get(), part.left - r.left, part.top - r.top, part.right - part.left,
                    part.bottom - part.top, target.screen.get(), part.left, part.top, SRCCOPY))
            return false;
    }
    return !monitors.empty();
}

bool Win32ScreenCapture::Capture(const Rect& r, CxImage& out) {
    if (r.IsInclusiveEmpty()) {
        out.Release();
        return false;
    }
    const int width = r.InclusiveWidth();
    const int height = r.InclusiveHeight();
    Target* target = TargetFor(width, height);
    if (!target || !CopyFromScreens(*target, r) ||
        !out.CreateOrKeep(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24)) {
        out.Release();
        return false;
    }
    // GDI may batch the copy; the section's bits are read only after it has run.
    GdiFlush();
    std::memcpy(out.PixelData(), target->bits, out.Header().sizeImage);
    return true;
}

}  // namespace vardel::win32
