#pragma once
// File encodings of the generated art: 24-bit BMP files for bitmap resources and ICO
// files (32-bit images with their masks) for icons. Byte-for-byte deterministic.

#include <cstdint>
#include <vector>

#include "practice/canvas.h"

namespace vardel::art {

std::vector<uint8_t> EncodeBmp(const practice::Canvas& picture);
// One icon file holding each picture as an image; pixels of `transparent` are left out.
std::vector<uint8_t> EncodeIco(const std::vector<practice::Canvas>& pictures, ColourRef transparent);
// A 24-bit BMP file read back (for tests and for the screenshot viewer); empty on failure.
practice::Canvas DecodeBmp(const std::vector<uint8_t>& bytes);

}  // namespace vardel::art
