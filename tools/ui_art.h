#pragma once
// The assistant's own window art: the skin of the main dialog, the faces of its four
// picture buttons, the display's hint marker, and the icons.

#include <vector>

#include "practice/canvas.h"

namespace vardel::art {

inline constexpr int kSkinId = 156;
inline constexpr int kMarkerId = 158;

practice::Canvas Skin();                  // 227 x 328
practice::Canvas ButtonFace(int id);      // 91 x 29, ids 138..155 and 159..164
practice::Canvas Marker();                // 23 x 23, red on pure white
std::vector<int> ButtonFaceIds();

// Icon pictures; pure magenta is transparent.
inline constexpr ColourRef kIconClear = MakeColour(255, 0, 255);
std::vector<practice::Canvas> Icon(int id);  // 128: 32 and 16 pixels; 133, 134: 16 pixels

}  // namespace vardel::art
