#pragma once
// What the screen-state classifier leaves for the rest of the program. UI thread only.

#include <array>
#include <string>

#include "image/types.h"
#include "image/cx_image.h"

namespace vardel {

inline constexpr size_t kScreenFlagCount = 18;
inline constexpr char kFlagSet = 'X';
inline constexpr char kFlagClear = '.';

// 18 dots: nothing recognised.
extern const std::string blankScreenFlags;
// The last classification's result.
extern std::string screenFlags;
// Slot i holds region i as grabbed the first time position i was set; never replaced.
extern std::array<CxImage, kScreenFlagCount> flagSamples;
// The board as grabbed on the last lawn or kind-9 screen, and where from (inclusive,
// window coordinates).
extern CxImage boardPicture;
extern Rect boardPictureRect;

}  // namespace vardel
