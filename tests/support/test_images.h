#pragma once
// Small in-memory pictures for tests. Coordinates are top-down (y = 0 is the top row),
// as the recognisers see pictures.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "image/cx_image.h"

namespace vardel::test {

inline void SetPixel(CxImage& image, int32_t x, int32_t y, ColourRef colour) {
    image.SetPixelColour(x, static_cast<int32_t>(image.Height()) - 1 - y, colour);
}

inline ColourRef GetPixel(const CxImage& image, int32_t x, int32_t y) {
    return ToColourRef(image.PixelColour(x, static_cast<int32_t>(image.Height()) - 1 - y));
}

// A 24-bit image painted pixel by pixel.
inline CxImage MakeImage(int32_t width, int32_t height, const std::function<ColourRef(int32_t, int32_t)>& paint) {
    CxImage image;
    image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) SetPixel(image, x, y, paint(x, y));
    }
    return image;
}

inline CxImage SolidImage(int32_t width, int32_t height, ColourRef colour) {
    return MakeImage(width, height, [colour](int32_t, int32_t) { return colour; });
}

// Copies `picture` into `target` with its top-left at (left, top).
inline void Blit(CxImage& target, const CxImage& picture, int32_t left, int32_t top) {
    for (int32_t y = 0; y < static_cast<int32_t>(picture.Height()); ++y) {
        for (int32_t x = 0; x < static_cast<int32_t>(picture.Width()); ++x) {
            SetPixel(target, left + x, top + y, GetPixel(picture, x, y));
        }
    }
}

// A template with structure: no two neighbouring pixels alike.
inline CxImage PatternedTemplate(int32_t width, int32_t height, uint32_t seed = 7) {
    return MakeImage(width, height, [seed](int32_t x, int32_t y) {
        const uint32_t v = (static_cast<uint32_t>(x) * 73u + static_cast<uint32_t>(y) * 151u + seed * 29u) * 2654435761u;
        return MakeColour(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8));
    });
}

// Writes a BMP file: the file header, then the image's block (header, palette, rows) as
// it is.
inline void WriteBmpFile(const std::filesystem::path& path, const CxImage& image) {
    const uint32_t pixelsAt = 14 + static_cast<uint32_t>(image.BlockSize() - image.Height() * image.RowStride());
    const uint32_t fileSize = 14 + static_cast<uint32_t>(image.BlockSize());
    std::string header = "BM";
    for (uint32_t value : {fileSize, 0u, pixelsAt}) {
        for (int i = 0; i < 4; ++i) header += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(image.Block()), static_cast<std::streamsize>(image.BlockSize()));
}

}  // namespace vardel::test
