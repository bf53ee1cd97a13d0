#include "platform/files/image_file.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/files/file_problem.h"
#include "platform/files/open_file.h"
#include "platform/utf8.h"

namespace vardel::files {
namespace {

// Larger than any screen; a header that claims more is refused before anything is
// allocated for it.
constexpr int64_t kLargestSide = 16384;

uint32_t LittleEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// What a BMP file's headers declare: its size (a negative height stores the rows top-down)
// and, for uncompressed pixels, where their last row ends. Nothing for any other file.
struct BmpDeclared {
    int64_t width = 0;
    int64_t height = 0;
    std::optional<uint64_t> pixelsEnd;
};

std::optional<BmpDeclared> ReadBmpHeaders(FILE* file) {
    unsigned char h[34] = {};
    const size_t got = std::fread(h, 1, sizeof h, file);
    std::rewind(file);
    if (got < 26 || h[0] != 'B' || h[1] != 'M') return std::nullopt;
    const uint32_t pixelsAt = LittleEndian(h + 10, 4);
    const bool core = LittleEndian(h + 14, 4) == 12;  // the OS/2 header: 16-bit sizes
    BmpDeclared declared;
    // Sizes are unsigned 16-bit in the OS/2 header, signed 32-bit in the others.
    declared.width = core ? int64_t{LittleEndian(h + 18, 2)} : int64_t{static_cast<int32_t>(LittleEndian(h + 18, 4))};
    declared.height = core ? int64_t{LittleEndian(h + 20, 2)} : int64_t{static_cast<int32_t>(LittleEndian(h + 22, 4))};
    const uint32_t bitsPerPixel = core ? LittleEndian(h + 24, 2) : LittleEndian(h + 28, 2);
    const uint32_t compression = core || got < sizeof h ? 0 : LittleEndian(h + 30, 4);
    constexpr uint32_t kUncompressed = 0, kBitFields = 3;
    if ((compression == kUncompressed || compression == kBitFields) && declared.width > 0 && bitsPerPixel <= 32) {
        const uint64_t rowBytes = (static_cast<uint64_t>(declared.width) * bitsPerPixel + 31) / 32 * 4;
        declared.pixelsEnd = pixelsAt + rowBytes * static_cast<uint64_t>(std::abs(declared.height));
    }
    return declared;
}

}  // namespace

std::optional<CxImage> ReadImageFile(const std::string& path, std::string& error, const DeclaredSizeCheck& check) {
    if (const std::optional<std::string> problem = FileProblem(path)) {
        error = *problem;
        return std::nullopt;
    }
    const std::unique_ptr<FILE, int (*)(FILE*)> file(OpenFile(path, "rb"), std::fclose);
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
    const std::optional<BmpDeclared> bmp = ReadBmpHeaders(file.get());
    const int64_t declaredWidth = bmp ? bmp->width : width;
    const int64_t declaredHeight = bmp ? std::abs(bmp->height) : height;
    if (declaredWidth <= 0 || declaredHeight <= 0 || declaredWidth > kLargestSide || declaredHeight > kLargestSide) {
        error = "a picture of " + std::to_string(declaredWidth) + " x " + std::to_string(declaredHeight) +
                " pixels is out of range";
        return std::nullopt;
    }
    if (check) {
        if (std::optional<std::string> refusal = check(static_cast<uint32_t>(declaredWidth), static_cast<uint32_t>(declaredHeight))) {
            error = std::move(*refusal);
            return std::nullopt;
        }
    }
    std::error_code sizeError;
    const uintmax_t fileBytes = std::filesystem::file_size(utf8::PathFromUtf8(path), sizeError);
    if (bmp && bmp->pixelsEnd && !sizeError && fileBytes < *bmp->pixelsEnd) {
        error = "the file is cut short: " + std::to_string(fileBytes) + " bytes, its header declares " +
                std::to_string(*bmp->pixelsEnd);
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
