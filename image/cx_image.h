#pragma once
// CxImage: a device-independent bitmap held in one block of memory: the 40-byte
// bitmap information header, the palette (4 bytes a colour: blue, green, red,
// reserved), then the pixel rows.
//
// Pixel layout: rows are stored bottom-up, so row 0 (y = 0) is the bottom row of the
// picture. A 24-bit pixel is 3 bytes (blue, green, red) at y * RowStride() + 3 * x from
// RowPointer(0); each row is padded to a multiple of 4 bytes. Palette images hold 1, 4
// or 8 bits a pixel, most significant bits first.
//
// An image is a value: copying copies the pixels. Each image is used by one thread at
// a time. Loading from and converting to platform bitmap handles lives in the win32
// adapter (platform/win32/bitmap_win.h).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "image/types.h"

namespace vardel {

struct BitmapInfoHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;  // positive: rows stored bottom-up
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 3780;  // 96 dots per inch
    int32_t yPelsPerMeter = 3780;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// A palette entry or a pixel's colour as read: blue, green, red, reserved.
struct RgbQuad {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;
    friend constexpr bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

constexpr ColourRef ToColourRef(RgbQuad q) { return MakeColour(q.red, q.green, q.blue); }

class CxImage {
public:
    explicit CxImage(uint32_t imageType = 0);
    virtual ~CxImage();
    CxImage(const CxImage& other);
    CxImage& operator=(const CxImage& other);
    CxImage(CxImage&& other) noexcept;
    CxImage& operator=(CxImage&& other) noexcept;

    // Depth is raised to 1, 4, 8 or 24 bits. Pixel rows are not cleared; the palette
    // is. Returns the new pixel block, or null (width or height 0, allocation failure),
    // in which case the image is empty.
    uint8_t* Create(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t imageType = 0);
    // As Create, but an image that already has this size and depth keeps its block (and
    // its pixels) instead of allocating a new one.
    uint8_t* CreateOrKeep(uint32_t width, uint32_t height, uint32_t bitsPerPixel);
    bool Release();

    bool IsEmpty() const { return block_ == nullptr; }
    uint32_t Width() const { return static_cast<uint32_t>(header_.width); }
    uint32_t Height() const { return static_cast<uint32_t>(header_.height); }
    uint32_t RowStride() const { return rowStride_; }
    uint32_t BitsPerPixel() const { return header_.bitCount; }
    const BitmapInfoHeader& Header() const { return header_; }
    // The whole block: header, palette and pixel rows, as a device-independent bitmap.
    const uint8_t* Block() const { return block_.get(); }
    uint8_t* Block() { return block_.get(); }
    size_t BlockSize() const;

    // Row `row` as stored (0 is the bottom row); null beyond the height or when empty.
    uint8_t* RowPointer(uint32_t row);
    const uint8_t* RowPointer(uint32_t row) const;
    uint8_t* PixelData() { return firstRow_; }
    const uint8_t* PixelData() const { return firstRow_; }

    bool HasPalette() const { return header_.clrUsed != 0; }
    uint32_t PaletteSize() const { return header_.clrUsed; }
    RgbQuad* Palette();
    const RgbQuad* Palette() const;
    void SetPaletteColour(uint8_t index, RgbQuad colour);

    // Out of the image (or empty): the colour of pixel (0, 0), or all zeros when empty.
    RgbQuad PixelColour(int32_t x, int32_t y) const;
    // Ignored out of the image. Palette images store the nearest palette index.
    void SetPixelColour(int32_t x, int32_t y, ColourRef colour);

    uint8_t PixelIndex(int32_t x, int32_t y) const;
    void SetPixelIndex(int32_t x, int32_t y, uint8_t index);
    RgbQuad PaletteColour(uint32_t index) const;
    uint8_t NearestPaletteIndex(RgbQuad colour);

private:
    bool Contains(int32_t x, int32_t y) const;
    void InvalidateNearestCache() { nearestCacheValid_ = false; }

    std::unique_ptr<uint8_t[]> block_;
    BitmapInfoHeader header_{};
    uint32_t rowStride_ = 0;
    uint8_t* firstRow_ = nullptr;
    uint32_t imageType_ = 0;
    int32_t backgroundIndex_ = -1;
    RgbQuad backgroundColour_{};
    RgbQuad nearestCacheColour_{};
    uint8_t nearestCacheIndex_ = 0;
    bool nearestCacheValid_ = false;
};

// Row stride for a width and depth: rows padded to a multiple of 4 bytes.
constexpr uint32_t RowStrideFor(uint32_t width, uint32_t bitsPerPixel) {
    return static_cast<uint32_t>(((uint64_t{width} * bitsPerPixel + 31) / 32) * 4);
}

}  // namespace vardel
