/*
 * Sets up an off-screen bitmap for one WM_PAINT and copies it to the window on destruction; a
 * failed step leaves selection_ empty, and then nothing is copied.
 */
#include "ui/win32/buffer_dc_win.h"

namespace vardel::win32 {

CBufferDC::CBufferDC(HWND window) : paint_(window), buffer_(paint_.get()) {
    if (!paint_.get() || !buffer_ || !GetClientRect(window, &client_)) return;
    const int width = client_.right - client_.left;
    const int height = client_.bottom - client_.top;
    if (width <= 0 || height <= 0) return;
    // Made from the paint context, since a fresh memory context would give a monochrome bitmap.
    bitmap_ = GdiBitmap{CreateCompatibleBitmap(paint_.get(), width, height)};
    if (!bitmap_) return;
    selection_.emplace(buffer_.get(), bitmap_.get());
    if (!*selection_) selection_.reset();
}

CBufferDC::~CBufferDC() {
    if (!selection_) return;
    BitBlt(paint_.get(), client_.left, client_.top, client_.right - client_.left, client_.bottom - client_.top,
           buffer_.get(), 0, 0, SRCCOPY);
    selection_.reset();
}

}  // namespace vardel::win32
