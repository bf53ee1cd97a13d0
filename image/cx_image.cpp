/*
 * Keeps a bitmap's header, palette and pixel rows in one heap block, and reads or writes its
 * pixels as colours or palette indices. Create lays out the block and sets header_, rowStride_ and
 * firstRow_, which the accessors use for their bounds checks and address arithmetic, so these must
 * change together with the block. Colour writes to a palette image go through a nearest-colour
 * search that remembers its last answer; replacing the block or setting a palette entry through
 * SetPaletteColour discards that answer.
 */
#include "image/cx_image.h"

#include <cstring>
#include <new>

namespace vardel {
namespace {

// Rounds up to a depth the pixel code handles, with 24 as the ceiling: 0 becomes 1, 5 becomes 8,
// and both 16 and 32 become 24.
uint32_t SupportedDepth(uint32_t bitsPerPixel) {
    if (bitsPerPixel <= 1) return 1;
    if (bitsPerPixel <= 4) return 4;
    if (bitsPerPixel <= 8) return 8;
    return 24;
}

// The 0 for 24 bits ends up in clrUsed, which is how HasPalette tells the two kinds of image
// apart.
uint32_t PaletteColoursFor(uint32_t depth) {
    switch (depth) {
        case 1: return 2;
        case 4: return 16;
        case 8: return 256;
        default: return 0;
    }
}

}  // namespace

CxImage::CxImage(uint32_t imageType) : imageType_(imageType) {}

CxImage::~CxImage() = default;

CxImage::CxImage(const CxImage& other) { *this = other; }

CxImage& CxImage::operator=(const CxImage& other) {
    if (this == &other) return *this;
    // Drops the old block and the remembered nearest colour, which belongs to the old palette. The
    // self-assignment test has to come first, or this would destroy the source.
    Release();
    header_ = other.header_;
    rowStride_ = other.rowStride_;
    imageType_ = other.imageType_;
    backgroundIndex_ = other.backgroundIndex_;
    backgroundColour_ = other.backgroundColour_;
    if (other.block_) {
        const size_t size = other.BlockSize();
        // Left uninitialised, as the copy overwrites it (new[] rather than
        // make_unique_for_overwrite, which the web build's older library lacks).
        block_ = std::unique_ptr<uint8_t[]>(new uint8_t[size]);
        std::memcpy(block_.get(), other.block_.get(), size);
        // firstRow_ points into the block, so it is rebased by its offset; copying the pointer
        // itself would leave it aimed at the other image's memory.
        firstRow_ = block_.get() + (other.firstRow_ - other.block_.get());
    } else {
        header_ = BitmapInfoHeader{};
        rowStride_ = 0;
    }
    return *this;
}

CxImage::CxImage(CxImage&& other) noexcept { *this = std::move(other); }

// Takes over the block without copying pixels. firstRow_ can be copied as it is because the heap
// block stays at its address, and the source is reset to an empty image so that it keeps no
// pointer into a block it no longer owns.
CxImage& CxImage::operator=(CxImage&& other) noexcept {
    if (this == &other) return *this;
    block_ = std::move(other.block_);
    header_ = other.header_;
    rowStride_ = other.rowStride_;
    firstRow_ = other.firstRow_;
    imageType_ = other.imageType_;
    backgroundIndex_ = other.backgroundIndex_;
    backgroundColour_ = other.backgroundColour_;
    nearestCacheValid_ = false;
    other.header_ = BitmapInfoHeader{};
    other.rowStride_ = 0;
    other.firstRow_ = nullptr;
    other.nearestCacheValid_ = false;
    return *this;
}

uint8_t* CxImage::CreateOrKeep(uint32_t width, uint32_t height, uint32_t bitsPerPixel) {
    // Compares the rounded depth, so asking for 32 bits keeps an existing 24-bit image of the same
    // size.
    if (!IsEmpty() && Width() == width && Height() == height && BitsPerPixel() == SupportedDepth(bitsPerPixel)) {
        return firstRow_;
    }
    return Create(width, height, bitsPerPixel);
}

uint8_t* CxImage::Create(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t imageType) {
    // The old picture goes before the arguments are checked, so every failure below leaves an
    // empty image rather than the previous one.
    if (!Release()) return nullptr;
    if (width == 0 || height == 0) return nullptr;
    // The header holds signed sizes; the pixel size must stay addressable.
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return nullptr;

    const uint32_t depth = SupportedDepth(bitsPerPixel);
    const uint32_t colours = PaletteColoursFor(depth);
    const uint32_t stride = RowStrideFor(width, depth);
    const uint64_t dataSize = uint64_t{stride} * height;
    // sizeImage is a 32-bit field, so a larger pixel area could not be recorded in the header.
    if (dataSize > 0xFFFFFFFFu) return nullptr;

    BitmapInfoHeader header;
    header.width = static_cast<int32_t>(width);
    header.height = static_cast<int32_t>(height);
    header.bitCount = static_cast<uint16_t>(depth);
    header.sizeImage = static_cast<uint32_t>(dataSize);
    header.clrUsed = colours;

    const size_t paletteBytes = size_t{4} * colours;
    // For 5 by 3 pixels at 24 bits the stride is 16 (15 bytes padded), so the block is 40 + 0 + 48
    // = 88 bytes. At 8 bits the stride is 8 and the block is 40 + 1024 + 24 = 1088.
    const size_t blockSize = sizeof(BitmapInfoHeader) + paletteBytes + static_cast<size_t>(dataSize);
    // Zeroed, palette and pixels with the rows' padding, so that two pictures of the same
    // pixels are the same block whatever filled them.
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[blockSize]());
    if (!block) return nullptr;

    std::memcpy(block.get(), &header, sizeof header);
    // Members are set only once the allocation has succeeded, so no header describes a block that
    // does not exist.
    block_ = std::move(block);
    header_ = header;
    rowStride_ = stride;
    firstRow_ = block_.get() + sizeof header + paletteBytes;
    imageType_ = imageType;
    return block_.get();
}

bool CxImage::Release() {
    block_.reset();
    header_ = BitmapInfoHeader{};
    rowStride_ = 0;
    firstRow_ = nullptr;
    nearestCacheValid_ = false;
    return true;
}

// Recomputes the sum Create allocated from header_; the copy assignment relies on the two
// agreeing.
size_t CxImage::BlockSize() const {
    if (!block_) return 0;
    return sizeof(BitmapInfoHeader) + size_t{4} * header_.clrUsed + header_.sizeImage;
}

uint8_t* CxImage::RowPointer(uint32_t row) {
    if (!block_ || row >= Height()) return nullptr;
    // Widened before multiplying, so the offset of a high row does not wrap at 32 bits.
    return firstRow_ + size_t{row} * rowStride_;
}

const uint8_t* CxImage::RowPointer(uint32_t row) const {
    return const_cast<CxImage*>(this)->RowPointer(row);
}

RgbQuad* CxImage::Palette() {
    if (!block_ || !HasPalette()) return nullptr;
    return reinterpret_cast<RgbQuad*>(block_.get() + sizeof(BitmapInfoHeader));
}

const RgbQuad* CxImage::Palette() const { return const_cast<CxImage*>(this)->Palette(); }

// An index beyond the palette is ignored, such as 2 in a 1-bit image. A stored change drops the
// remembered nearest index, which the new colour may have made wrong.
void CxImage::SetPaletteColour(uint8_t index, RgbQuad colour) {
    if (RgbQuad* palette = Palette(); palette && index < header_.clrUsed) {
        palette[index] = colour;
        InvalidateNearestCache();
    }
}

bool CxImage::Contains(int32_t x, int32_t y) const {
    return block_ && x >= 0 && y >= 0 && x < header_.width && y < header_.height;
}

RgbQuad CxImage::PixelColour(int32_t x, int32_t y) const {
    if (!Contains(x, y)) {
        // Background index -1: the colour of pixel (0, 0) stands for everything outside.
        return block_ ? PixelColour(0, 0) : RgbQuad{};
    }
    if (HasPalette()) return PaletteColour(PixelIndex(x, y));
    const uint8_t* pixel = firstRow_ + size_t(y) * rowStride_ + size_t(x) * 3;
    // A 24-bit pixel has no fourth byte, so reserved comes from the background colour.
    return RgbQuad{pixel[0], pixel[1], pixel[2], backgroundColour_.reserved};
}

void CxImage::SetPixelColour(int32_t x, int32_t y, ColourRef colour) {
    if (!Contains(x, y)) return;
    const RgbQuad quad{BlueOf(colour), GreenOf(colour), RedOf(colour), 0};
    if (HasPalette()) {
        // The palette is searched again only when the colour differs from the previous one, so
        // filling an area with one colour costs a single search.
        SetPixelIndex(x, y, NearestPaletteIndex(quad));
        return;
    }
    uint8_t* pixel = firstRow_ + size_t(y) * rowStride_ + size_t(x) * 3;
    pixel[0] = quad.blue;
    pixel[1] = quad.green;
    pixel[2] = quad.red;
}

uint8_t CxImage::PixelIndex(int32_t x, int32_t y) const {
    if (!Contains(x, y) || !HasPalette()) return 0;
    const uint8_t* row = firstRow_ + size_t(y) * rowStride_;
    switch (header_.bitCount) {
        case 8: return row[x];
        case 4: {
            const uint8_t byte = row[x / 2];
            // The left pixel of a pair sits in the high half: x = 5 reads byte 2, low half.
            return (x % 2 == 0) ? static_cast<uint8_t>(byte >> 4) : static_cast<uint8_t>(byte & 0x0F);
        }
        // The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 5.
        case 1: return static_cast<uint8_t>((row[x / 8] >> (7 - x % 8)) & 1);
        default: return 0;
    }
}

void CxImage::SetPixelIndex(int32_t x, int32_t y, uint8_t index) {
    if (!Contains(x, y) || !HasPalette()) return;
    uint8_t* row = firstRow_ + size_t(y) * rowStride_;
    switch (header_.bitCount) {
        case 8: row[x] = index; break;
        case 4: {
            uint8_t& byte = row[x / 2];
            if (x % 2 == 0) {
                // Only this pixel's half is replaced; the other half belongs to its neighbour.
                // Index bits above the low four are dropped.
                byte = static_cast<uint8_t>((byte & 0x0F) | ((index & 0x0F) << 4));
            } else {
                byte = static_cast<uint8_t>((byte & 0xF0) | (index & 0x0F));
            }
            break;
        }
        case 1: {
            uint8_t& byte = row[x / 8];
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
            byte = (index & 1) ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
            break;
        }
        default: break;
    }
}

RgbQuad CxImage::PaletteColour(uint32_t index) const {
    const RgbQuad* palette = Palette();
    if (!palette || index >= header_.clrUsed) return RgbQuad{};
    return palette[index];
}

// Returns the entry with the smallest squared distance over blue, green and red, ignoring
// reserved. On a tie the lowest index wins, because a later entry must be strictly closer.
uint8_t CxImage::NearestPaletteIndex(RgbQuad colour) {
    const RgbQuad* palette = Palette();
    if (!palette) return 0;
    if (nearestCacheValid_ && nearestCacheColour_.blue == colour.blue &&
        nearestCacheColour_.green == colour.green && nearestCacheColour_.red == colour.red) {
        return nearestCacheIndex_;
    }
    nearestCacheColour_ = colour;
    // A non-zero clrImportant limits the search to the first entries; the loop also stops at
    // clrUsed, so a larger value cannot read past the palette.
    const uint32_t count = header_.clrImportant != 0 ? header_.clrImportant : header_.clrUsed;
    // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry examined
    // always replaces it.
    int64_t bestDistance = 200000;
    uint32_t bestIndex = 0;
    for (uint32_t i = 0; i < count && i < header_.clrUsed; ++i) {
        const int64_t db = int64_t{palette[i].blue} - colour.blue;
        const int64_t dg = int64_t{palette[i].green} - colour.green;
        const int64_t dr = int64_t{palette[i].red} - colour.red;
        const int64_t distance = db * db + dg * dg + dr * dr;
        if (distance == 0) {
            bestIndex = i;
            break;
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            bestIndex = i;
        }
    }
    nearestCacheIndex_ = static_cast<uint8_t>(bestIndex);
    nearestCacheValid_ = true;
    return nearestCacheIndex_;
}

}  // namespace vardel
