#pragma once
// Game area location: the page it fits and the copy of the game window it takes. What
// it keeps between passes is in locationState (locate/location_state.h).

#include <cstdint>

#include "locate/location_state.h"
#include "platform/platform.h"
#include "image/cx_image.h"

namespace vardel {

// The page the game draws in, and what the page-area fit aims at.
inline constexpr int32_t kGamePageWidth = 848;
inline constexpr int32_t kGamePageHeight = 600;
// A window that changed is given keys only after it stayed this long.
inline constexpr uint32_t kZoomResetDelayMs = 3000;
// A round of zoom keys is given this long to show before the next; after kZoomTries
// rounds without the game the player is asked to set the zoom.
inline constexpr uint32_t kZoomSettleMs = 1500;
inline constexpr int kZoomTries = 3;
// A press of AutoPlay or Play Hint lets the window it found have zoom keys this long.
inline constexpr uint32_t kZoomAskLastsMs = 30'000;

// Replaces `capture` with a copy of the window's outer rectangle from the screen.
void CaptureGameWindow(const Platform& platform, WindowHandle window, CxImage& capture);

}  // namespace vardel
