#pragma once
// Screen copies through the desktop window's device context and BitBlt, straight into a
// device-independent bitmap that is kept while the copied size holds.

#include <windows.h>

#include <memory>
#include <optional>

#include "platform/screen_capture.h"
#include "platform/win32/gdi_handles_win.h"

namespace vardel::win32 {

class Win32ScreenCapture final : public ScreenCapture {
public:
    bool Capture(const Rect& inclusiveScreenRect, CxImage& out) override;

private:
    // A 24-bit bottom-up DIB section, selected into its memory DC for its whole life: its
    // rows are laid out as CxImage's, so one row-block copy hands the pixels out. The
    // desktop window's DC is kept with it: under Wine each new screen DC costs a round trip
    // to the X server that is dearer than the copy itself.
    struct Target {
        Target(int width, int height);
        WindowDc screen{GetDesktopWindow()};
        MemoryDc memory{nullptr};
        GdiBitmap section;
        void* bits = nullptr;
        std::optional<SelectedObject> selected;
        int width = 0;
        int height = 0;
    };

    // The kept target for this size, made anew when the size changed; null on failure.
    Target* TargetFor(int width, int height);
    // Copies the inclusive screen rectangle (the target's size) into the target.
    static bool CopyFromScreens(Target& target, const Rect& inclusiveScreenRect);

    std::unique_ptr<Target> target_;
};

}  // namespace vardel::win32
