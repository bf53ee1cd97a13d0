#pragma once
// Screen copies through the desktop window's device context and BitBlt.

#include "platform/screen_capture.h"

namespace vardel::win32 {

class Win32ScreenCapture final : public ScreenCapture {
public:
    bool Capture(const Rect& inclusiveScreenRect, CxImage& out) override;
};

}  // namespace vardel::win32
