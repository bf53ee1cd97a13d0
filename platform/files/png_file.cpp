#include "platform/files/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "platform/files/file_problem.h"

namespace vardel::files {

bool WritePngFile(const std::string& path, const CxImage& image) {
    if (image.IsEmpty() || image.BitsPerPixel() != 24) return false;
    const uint32_t w = image.Width(), h = image.Height();
    std::vector<uint8_t> rgb(size_t{w} * h * 3);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* from = image.RowPointer(h - 1 - y);  // bottom-up rows, blue first
        uint8_t* to = rgb.data() + size_t{y} * w * 3;
        for (uint32_t x = 0; x < w; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    // Encoded whole first, then written with every call checked: stb_image_write's own
    // file writer does not look at what fwrite and fclose return.
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, static_cast<int>(w), static_cast<int>(h), 3, rgb.data(), static_cast<int>(w * 3)) == 0) {
        return false;
    }
    return WriteWholeFile(path, png);
}

}  // namespace vardel::files
