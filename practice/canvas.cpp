/*
 * Draws the practice game's pictures in memory and converts them to and from CxImage. Canvas owns
 * a top-down array of pixels and clips what falls outside it; Pen draws on a canvas relative to
 * its origin, in the colours and patterns of its hand. Textures and gradients come from a hash of
 * position and salt instead of a random generator, so a repeated call gives the same pixels and
 * finished blocks can be cached. The free functions below supply the hash, the colour arithmetic
 * and the comparison of two canvases.
 */
#include "practice/canvas.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace vardel::practice {
namespace {

// Takes an int so that sums below 0 or above 255 are caught before they are narrowed to a byte.
uint8_t Clamp(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The 5 x 7 capitals, digits and a little punctuation: seven rows of five bits each,
// most significant bit on the left.
struct FontGlyph {
    char c;
    std::array<uint8_t, 7> rows;
};
constexpr FontGlyph kFont[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'\'', {0x04, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
};

// Null for a character without a glyph, which includes the space and the lower-case letters.
const FontGlyph* GlyphFor(char c) {
    for (const FontGlyph& g : kFont)
        if (g.c == c) return &g;
    return nullptr;
}

}  // namespace

// Neither size may be negative: both are converted to size_t before they are multiplied.
Canvas::Canvas(int32_t width, int32_t height, ColourRef fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

// Pixels outside are dropped, so shapes may hang over an edge.
void Canvas::Set(int32_t x, int32_t y, ColourRef colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = colour;
}

// Outside the canvas the answer is 0, the same value as a black pixel.
ColourRef Canvas::Get(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

// The area may reach beyond this canvas; the part outside comes out as 0.
Canvas Canvas::Crop(int32_t left, int32_t top, int32_t width, int32_t height) const {
    Canvas crop(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) crop.Set(x, y, Get(left + x, top + y));
    return crop;
}

void Canvas::Paste(const Canvas& picture, int32_t left, int32_t top) {
    PasteBlock(left, top, picture.width_, picture.height_, picture.pixels_.data());
}

// Clips the block to the canvas, then copies whole row pieces. With left -3 and width 10 on a wide
// canvas, x0 is 0 and x1 is 7: each row skips its first 3 pixels and copies 7. `pixels` must hold
// width * height values, row by row.
void Canvas::PasteBlock(int32_t left, int32_t top, int32_t width, int32_t height, const ColourRef* pixels) {
    const int32_t x0 = std::max(left, 0), x1 = std::min(left + width, width_);
    // Needed before the copy: with no overlap x1 - x0 could be negative.
    if (x0 >= x1) return;
    for (int32_t y = std::max(top, 0); y < std::min(top + height, height_); ++y) {
        const ColourRef* from = pixels + static_cast<ptrdiff_t>(y - top) * width + (x0 - left);
        std::copy(from, from + (x1 - x0), pixels_.begin() + static_cast<ptrdiff_t>(y) * width_ + x0);
    }
}

CxImage Canvas::ToImage() const {
    CxImage image;
    ToImage(image);
    return image;
}

// Reuses the image's memory when size and depth already match, which spares an allocation for a
// caller that converts repeatedly. If Create fails the function returns without writing pixels.
void Canvas::ToImage(CxImage& image) const {
    const bool fits = !image.IsEmpty() && image.Width() == static_cast<uint32_t>(width_) &&
                      image.Height() == static_cast<uint32_t>(height_) && image.BitsPerPixel() == 24;
    if (!fits && !image.Create(static_cast<uint32_t>(width_), static_cast<uint32_t>(height_), 24)) return;
    for (int32_t y = 0; y < height_; ++y) {
        // The image counts its rows from the bottom, so canvas row 0 goes to row height - 1.
        uint8_t* row = image.RowPointer(static_cast<uint32_t>(height_ - 1 - y));
        // A row can be longer than 3 * width; clearing all of it gives the padding a fixed value
        // as well.
        std::fill(row, row + image.RowStride(), uint8_t{0});
        const ColourRef* line = pixels_.data() + static_cast<ptrdiff_t>(y) * width_;
        for (int32_t x = 0; x < width_; ++x) {
            const ColourRef c = line[x];
            row[3 * x] = BlueOf(c);
            row[3 * x + 1] = GreenOf(c);
            row[3 * x + 2] = RedOf(c);
        }
    }
}

// Turns the rows over again, so a canvas that went through ToImage comes back the same way up.
Canvas Canvas::FromImage(const CxImage& image) {
    const auto w = static_cast<int32_t>(image.Width());
    const auto h = static_cast<int32_t>(image.Height());
    Canvas canvas(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) canvas.Set(x, y, ToColourRef(image.PixelColour(x, h - 1 - y)));
    return canvas;
}

// Draws nothing when a size is zero or negative.
void Pen::Box(int32_t x, int32_t y, int32_t w, int32_t h, ColourRef c) const {
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i) Dot(x + i, y + j, c);
}

namespace {

// Pixel blocks that depend only on the arguments of the call that draws them. The game
// draws the same few backdrops and textures on every page, so each is worked out once.
using BlockKey = std::array<int64_t, 10>;

// Returns the block for `key`, calling `make` the first time. The reference outlives the lock
// because a std::map does not move its entries and nothing here removes one. `make` runs with the
// lock held, so it must not ask for another cached block. Whatever affects the pixels has to be in
// the key, or two different blocks would share an entry.
const std::vector<ColourRef>& CachedBlock(const BlockKey& key, const std::function<void(std::vector<ColourRef>&)>& make) {
    static std::mutex guard;
    static std::map<BlockKey, std::vector<ColourRef>> known;
    const std::lock_guard<std::mutex> lock(guard);
    auto [it, added] = known.try_emplace(key);
    if (added) make(it->second);
    return it->second;
}

}  // namespace

// The origin is added only here and is not part of the cache key, so a sprite drawn in two places
// uses the same block.
void Pen::Block(int32_t x, int32_t y, int32_t w, int32_t h, const std::vector<ColourRef>& pixels) const {
    canvas_.PasteBlock(origin_.x + x, origin_.y + y, w, h, pixels.data());
}

// Fills a box with a noisy version of one colour. The hand's tint and salt are applied before the
// key is built, so hands that draw differently get separate blocks. The leading 0 in the key keeps
// textures apart from gradients, which have 1.
void Pen::Textured(int32_t x, int32_t y, int32_t w, int32_t h, ColourRef ownBase, int amplitude, uint32_t ownSalt,
                   int grain) const {
    const ColourRef base = hand_.Tint(ownBase);
    const uint32_t salt = hand_.Salt(ownSalt);
    Block(x, y, w, h, CachedBlock(BlockKey{0, x, y, w, h, base, amplitude, salt, grain, 0}, [&](std::vector<ColourRef>& pixels) {
              // Amplitude 4 gives a span of 9, and so shifts of -4 .. 4.
              const int span = 2 * amplitude + 1;
              for (int32_t j = 0; j < h; ++j) {
                  for (int32_t i = 0; i < w; ++i) {
                      // Hashed on the sprite's own coordinates, so no two places of a texture repeat.
                      const int32_t px = x + i, py = y + j;
                      // A positive grain makes neighbours share a hash, in runs of `grain` pixels.
                      // With grain 4 and a row offset of 10, px 2 to 5 all give key 3. The offset
                      // of 0 .. 96 differs by row, so the runs do not line up into columns.
                      const int32_t key = grain > 0 ? (px + static_cast<int32_t>(Hash(0, py, salt) % 97u)) / grain : px;
                      const uint32_t v = Hash(key, py, salt);
                      const uint32_t fine = Hash(px, py, salt + 7u);
                      const int d = static_cast<int>(v % static_cast<uint32_t>(span)) - amplitude;
                      const int e = static_cast<int>(fine % 5u) - 2;
                      // `d` moves the brightness, while `e` moves red and blue in opposite
                      // directions: d 3 and e 2 give red +5 and blue +1.
                      pixels.push_back(ShadeRgb(base, d + e, d + static_cast<int>((fine >> 8) % 3u) - 1, d - e));
                  }
              }
          }));
}

// Blends from top to bottom by row, with a little noise of -3 .. 3 on each pixel to break up the
// bands.
void Pen::Gradient(int32_t x, int32_t y, int32_t w, int32_t h, ColourRef ownTop, ColourRef ownBottom,
                   uint32_t ownSalt) const {
    const ColourRef top = hand_.Tint(ownTop), bottom = hand_.Tint(ownBottom);
    const uint32_t salt = hand_.Salt(ownSalt);
    Block(x, y, w, h, CachedBlock(BlockKey{1, x, y, w, h, top, bottom, salt, 0, 0}, [&](std::vector<ColourRef>& pixels) {
              for (int32_t j = 0; j < h; ++j) {
                  // The first row gets 0 and the last exactly 255; with h 11, row 5 gets 127. A
                  // single row takes the top colour, which avoids dividing by zero.
                  const ColourRef c = Mix(top, bottom, h > 1 ? j * 255 / (h - 1) : 0);
                  for (int32_t i = 0; i < w; ++i) {
                      const int d = static_cast<int>(Hash(x + i, y + j, salt) % 7u) - 3;
                      pixels.push_back(Shade(c, d));
                  }
              }
          }));
}

// Changes about one pixel in five and returns the colour without drawing it. Higher bits of the
// hash choose darker or lighter, so that choice is not tied to the test that picked the pixel.
ColourRef Pen::Speckle(int32_t x, int32_t y, ColourRef c) const {
    const uint32_t h = Hash(x, y, hand_.Salt(0x59EC));
    if (h % 5u != 0) return c;
    return Shade(c, (h >> 8) % 2u == 0 ? -30 : 30);
}

// The border lies inside the box: with w 10 and t 2 the right bar starts at x + 8.
void Pen::Frame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t t, ColourRef c) const {
    Box(x, y, w, t, c);
    Box(x, y + h - t, w, t, c);
    Box(x, y, t, h, c);
    Box(x + w - t, y, t, h, c);
}

void Pen::Disc(int32_t cx, int32_t cy, int32_t radius, ColourRef c) const { Ellipse(cx, cy, radius, radius, c); }

// Covers 2 * rx + 1 by 2 * ry + 1 pixels around the centre. The products need 64 bits: radii of
// 300 already give 8,100,000,000. If one radius is 0 the shape is a straight line, and if both
// are, a single dot.
void Pen::Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, ColourRef c) const {
    for (int32_t j = -ry; j <= ry; ++j) {
        for (int32_t i = -rx; i <= rx; ++i) {
            // (i/rx)^2 + (j/ry)^2 <= 1, in integers.
            if (int64_t{i} * i * ry * ry + int64_t{j} * j * rx * rx <= int64_t{rx} * rx * ry * ry) Dot(cx + i, cy + j, c);
        }
    }
}

// (x, y) is the top left of the first character. Mask 0x10 tests the leftmost of the five columns
// and moves right with `col`.
void Pen::Text(int32_t x, int32_t y, std::string_view text, ColourRef c, int32_t scale, int32_t extra) const {
    for (char ch : text) {
        if (const FontGlyph* g = GlyphFor(ch)) {
            for (int32_t row = 0; row < 7; ++row)
                for (int32_t col = 0; col < 5; ++col)
                    if (g->rows[static_cast<size_t>(row)] & (0x10 >> col)) Box(x + col * scale, y + row * scale, scale, scale, c);
        }
        // Outside the glyph test, so a character without a glyph still leaves a gap of full width,
        // as TextWidth assumes.
        x += 6 * scale + extra;
    }
}

// Bresenham's line with both ends drawn, in any direction. From (0,0) to (3,1) the error starts at
// 2 and the dots are (0,0), (1,0), (2,1) and (3,1).
void Pen::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ColourRef c) const {
    const int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int32_t err = dx + dy;
    while (true) {
        Dot(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Taken once, before either test, because the first step changes `err`.
        const int32_t e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// Leaves out the gap after the last character: two characters at scale 2 with extra 1 take 2 * 13
// - 2 - 1 = 23 pixels.
int32_t TextWidth(std::string_view text, int32_t scale, int32_t extra) {
    return text.empty() ? 0 : static_cast<int32_t>(text.size()) * (6 * scale + extra) - scale - extra;
}

// Depends on nothing but its arguments; unsigned arithmetic wraps, so negative coordinates are
// fine. The textures here and the choices of ArtHand both rest on it, so changing a constant or a
// shift redraws the art.
uint32_t Hash(int32_t x, int32_t y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ salt * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Each channel is clamped by itself, so a colour near an end can change hue: a shift of 30 takes
// 250 to 255 but 100 to 130.
ColourRef ShadeRgb(ColourRef c, int dr, int dg, int db) {
    return MakeColour(Clamp(RedOf(c) + dr), Clamp(GreenOf(c) + dg), Clamp(BlueOf(c) + db));
}

ColourRef Shade(ColourRef c, int delta) { return ShadeRgb(c, delta, delta, delta); }

// t runs from 0 (all `a`) to 255 (all `b`). The product is signed, so falling channels work too:
// 200 to 100 at t 128 gives 150.
ColourRef Mix(ColourRef a, ColourRef b, int t) {
    auto m = [t](int u, int v) { return Clamp(u + (v - u) * t / 255); };
    return MakeColour(m(RedOf(a), RedOf(b)), m(GreenOf(a), GreenOf(b)), m(BlueOf(a), BlueOf(b)));
}

// The smallest rectangle around the differing pixels, edges included: one change at (3,4) gives 3,
// 4, 3, 4. Canvases of different sizes count as changed all over.
Rect ChangedArea(const Canvas& before, const Canvas& after) {
    if (before.Width() != after.Width() || before.Height() != after.Height())
        return Rect{0, 0, after.Width() - 1, after.Height() - 1};
    // Starts inside out, so the first difference sets all four edges.
    Rect changed{after.Width(), after.Height(), -1, -1};
    for (int32_t y = 0; y < after.Height(); ++y) {
        for (int32_t x = 0; x < after.Width(); ++x) {
            if (before.Get(x, y) == after.Get(x, y)) continue;
            changed.left = std::min(changed.left, x);
            changed.right = std::max(changed.right, x);
            changed.top = std::min(changed.top, y);
            changed.bottom = std::max(changed.bottom, y);
        }
    }
    // `right` is still -1 when nothing differed; the result is then an empty rectangle with right
    // and bottom at -1.
    return changed.right < 0 ? Rect{0, 0, -1, -1} : changed;
}

}  // namespace vardel::practice
