/*
 * Turns canvases into BMP and ICO bytes and reads such BMPs back. Numbers go out byte by byte, low
 * byte first, so the result does not depend on the machine's own byte order. Both encoders share
 * one info header and store rows bottom-up; the decoder undoes that flip and accepts 24-bit
 * pictures only.
 */
#include "tools/art_files.h"

namespace vardel::art {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Does no bounds check: the caller must know that at + 3 lies inside the buffer. Each byte is
// widened before its shift, so the top one cannot run into a sign bit.
uint32_t Get32(const std::vector<uint8_t>& in, size_t at) {
    return uint32_t{in[at]} | uint32_t{in[at + 1]} << 8 | uint32_t{in[at + 2]} << 16 | uint32_t{in[at + 3]} << 24;
}

// BITMAPINFOHEADER for a bottom-up image of `height` rows (icons give twice the height).
void PutInfoHeader(std::vector<uint8_t>& out, int32_t width, int32_t height, uint16_t bits, uint32_t imageSize) {
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, 0);
    Put32(out, imageSize);
    // Pixels per metre, across and then down: 3780 is about 96 dots per inch.
    Put32(out, 3780);
    Put32(out, 3780);
    Put32(out, 0);
    Put32(out, 0);
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const practice::Canvas& picture) {
    const int32_t w = picture.Width(), h = picture.Height();
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets (120 + 31)
    // / 32 * 4 = 16.
    const auto stride = static_cast<uint32_t>(((w * 24 + 31) / 32) * 4);
    const uint32_t imageSize = stride * static_cast<uint32_t>(h);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 14 + 40 + imageSize);
    Put32(out, 0);
    Put32(out, 14 + 40);
    PutInfoHeader(out, w, h, 24, imageSize);
    for (int32_t y = h - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int32_t x = 0; x < w; ++x) {
            const ColourRef c = picture.Get(x, y);
            out.push_back(BlueOf(c));
            out.push_back(GreenOf(c));
            out.push_back(RedOf(c));
        }
        out.resize(rowStart + stride, 0);
    }
    return out;
}

std::vector<uint8_t> EncodeIco(const std::vector<practice::Canvas>& pictures, ColourRef transparent) {
    std::vector<std::vector<uint8_t>> images;
    for (const practice::Canvas& p : pictures) {
        const int32_t w = p.Width(), h = p.Height();
        // One mask bit per pixel, padded to four bytes as well: a width of 48 needs 6 bytes and
        // gets 8.
        const auto maskStride = static_cast<uint32_t>(((w + 31) / 32) * 4);
        const uint32_t size = static_cast<uint32_t>(w * h * 4) + maskStride * static_cast<uint32_t>(h);
        std::vector<uint8_t> image;
        PutInfoHeader(image, w, 2 * h, 32, size);
        for (int32_t y = h - 1; y >= 0; --y) {
            for (int32_t x = 0; x < w; ++x) {
                const ColourRef c = p.Get(x, y);
                image.push_back(BlueOf(c));
                image.push_back(GreenOf(c));
                image.push_back(RedOf(c));
                // Transparency is written twice, as zero alpha here and as a set bit in the mask
                // below, and the two must agree.
                image.push_back(c == transparent ? 0 : 255);
            }
        }
        for (int32_t y = h - 1; y >= 0; --y) {
            std::vector<uint8_t> row(maskStride, 0);
            // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
            for (int32_t x = 0; x < w; ++x)
                if (p.Get(x, y) == transparent) row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
            image.insert(image.end(), row.begin(), row.end());
        }
        images.push_back(std::move(image));
    }
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(pictures.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per picture, so three
    // pictures put the first image at 54.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        // A side of 256 does not fit the byte and becomes 0, which the ICO format reads as 256.
        out.push_back(static_cast<uint8_t>(pictures[i].Width() & 0xFF));
        out.push_back(static_cast<uint8_t>(pictures[i].Height() & 0xFF));
        out.push_back(0);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<uint32_t>(images[i].size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

practice::Canvas DecodeBmp(const std::vector<uint8_t>& bytes) {
    // The fixed-offset reads below stay within these 54 header bytes.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return {};
    const auto offset = Get32(bytes, 10);
    const auto w = static_cast<int32_t>(Get32(bytes, 18));
    const auto h = static_cast<int32_t>(Get32(bytes, 22));
    // A negative height, which marks a top-down BMP, is refused here too.
    if (w <= 0 || h <= 0 || (Get32(bytes, 28) & 0xFFFF) != 24) return {};
    const auto stride = static_cast<size_t>(((w * 24 + 31) / 32) * 4);
    if (bytes.size() < offset + stride * static_cast<size_t>(h)) return {};
    practice::Canvas picture(w, h);
    for (int32_t y = 0; y < h; ++y) {
        // With h = 3, the top row y = 0 is the last one stored, row 2.
        const size_t row = offset + stride * static_cast<size_t>(h - 1 - y);
        for (int32_t x = 0; x < w; ++x) {
            const size_t at = row + 3 * static_cast<size_t>(x);
            picture.Set(x, y, MakeColour(bytes[at + 2], bytes[at + 1], bytes[at]));
        }
    }
    return picture;
}

}  // namespace vardel::art
