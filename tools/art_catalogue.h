#pragma once
// Every file the art generator writes, by path under res/: bitmaps/<id>.bmp for the 143
// reference bitmaps, the skin, the 24 button faces and the marker; icons/<id>.ico.

#include <cstdint>
#include <string>
#include <vector>

namespace vardel::art {

struct ArtFile {
    std::string path;  // relative to res/
    std::vector<uint8_t> bytes;
};

std::vector<ArtFile> AllArt();

}  // namespace vardel::art
