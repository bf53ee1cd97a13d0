#include "platform/files/image_file.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#include <stb/stb_image.h>

#include <cstdio>
#include <memory>

#include "platform/files/file_problem.h"

namespace vardel::files {
namespace {

// Larger than any screen; a header that claims more is refused before anything is
// allocated for it.
constexpr int kLargestSide = 16384;

}  // namespace

std::optional<CxImage> ReadImageFile(const std::string& path, std::string& error) {
    if (const std::optional<std::string> problem = FileProblem(path)) {
        error = *problem;
        return std::nullopt;
    }
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error = "the file cannot be opened";
        return std::nullopt;
    }
    // stb_image's own reasons ("unknown image type", "bad BMP") name its internals; the
    // reader's users get ours.
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_file(file.get(), &width, &height, &channels)) {
        error = "the file is not a picture (BMP or PNG)";
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is out of range";
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_file(file.get(), &width, &height, &channels, 3), stbi_image_free);
    if (!pixels) {
        error = "the picture is damaged or of a kind that cannot be read";
        return std::nullopt;
    }
    CxImage image;
    if (!image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24)) {
        error = "image too large";
        return std::nullopt;
    }
    // stb_image rows are top-down red, green, blue; CxImage rows bottom-up blue, green, red.
    for (int y = 0; y < height; ++y) {
        const stbi_uc* from = pixels.get() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
        uint8_t* to = image.RowPointer(static_cast<uint32_t>(height - 1 - y));
        for (int x = 0; x < width; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    return image;
}

}  // namespace vardel::files
