#include "platform/win32/screen_capture_win.h"

#include <cstring>

namespace vardel::win32 {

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

bool Win32ScreenCapture::Capture(const Rect& r, CxImage& out) {
    if (r.IsInclusiveEmpty()) {
        out.Release();
        return false;
    }
    const int width = r.InclusiveWidth();
    const int height = r.InclusiveHeight();
    Target* target = TargetFor(width, height);
    if (!target || !BitBlt(target->memory.get(), 0, 0, width, height, target->screen.get(), r.left, r.top, SRCCOPY) ||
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
