#pragma once
// Drawing surface of the practice game and of the art generator: a top-down grid of
// colour references with a few painting tools. Everything drawn is a pure function of
// its arguments (textures come from a coordinate hash), so the same call paints the same
// pixels wherever and whenever it runs.

#include <cstdint>
#include <string_view>
#include <vector>

#include "image/types.h"
#include "image/cx_image.h"
#include "practice/art_hand.h"

namespace vardel::practice {

// A colour from its red, green and blue parts, each 0 to 255.
constexpr ColourRef Rgb(int r, int g, int b) {
    return MakeColour(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

class Canvas {
public:
    Canvas() = default;
    Canvas(int32_t width, int32_t height, ColourRef fill = 0);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Writes outside the canvas are dropped; reads outside give black.
    void Set(int32_t x, int32_t y, ColourRef colour);
    ColourRef Get(int32_t x, int32_t y) const;

    Canvas Crop(int32_t left, int32_t top, int32_t width, int32_t height) const;
    void Paste(const Canvas& picture, int32_t left, int32_t top);
    // width x height pixels, row by row, with their top-left corner at (left, top); the
    // part outside the canvas is dropped.
    void PasteBlock(int32_t left, int32_t top, int32_t width, int32_t height, const ColourRef* pixels);
    // A 24-bit image (rows bottom-up) of the canvas.
    CxImage ToImage() const;
    // The same into `image`, reusing its memory when it already has this size and depth.
    void ToImage(CxImage& image) const;
    static Canvas FromImage(const CxImage& image);

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<ColourRef> pixels_;
};

// Draws on a canvas with coordinates relative to an origin: sprites are painted in their
// own coordinates and land wherever the pen's origin is. The pen draws in an art hand:
// its textures and gradients take the hand's grain and colours, and sprites ask it for
// the rest.
class Pen {
public:
    Pen(Canvas& canvas, Point origin, ArtHand hand = {}) : canvas_(canvas), origin_(origin), hand_(hand) {}
    // The same pen (hand, speckle) moved by (dx, dy).
    Pen At(int32_t dx, int32_t dy) const {
        Pen moved(canvas_, Point{origin_.x + dx, origin_.y + dy}, hand_);
        moved.speckled_ = speckled_;
        return moved;
    }
    // This pen, speckling every dot it draws: one in five lighter or darker, picked by the
    // dot's own coordinates and the hand, so a sprite is speckled alike wherever it lands.
    Pen Speckled() const {
        Pen speckled = *this;
        speckled.speckled_ = true;
        return speckled;
    }
    Point Origin() const { return origin_; }
    const ArtHand& Hand() const { return hand_; }
    // A colour as the pen's hand draws it.
    ColourRef Tint(ColourRef c) const { return hand_.Tint(c); }

    void Dot(int32_t x, int32_t y, ColourRef c) const {
        canvas_.Set(origin_.x + x, origin_.y + y, speckled_ ? Speckle(x, y, c) : c);
    }
    ColourRef Read(int32_t x, int32_t y) const { return canvas_.Get(origin_.x + x, origin_.y + y); }
    void Box(int32_t x, int32_t y, int32_t w, int32_t h, ColourRef c) const;
    // A box whose pixels vary by up to +-amplitude around `base`, per pixel (grain 0) or
    // in horizontal streaks `grain` pixels long; `salt` picks the pattern. Both `base` and
    // `salt` are taken in the pen's hand.
    void Textured(int32_t x, int32_t y, int32_t w, int32_t h, ColourRef base, int amplitude, uint32_t salt,
                  int grain = 0) const;
    // A vertical gradient from `top` to `bottom` with a little grain picked by `salt`, in
    // the pen's hand.
    void Gradient(int32_t x, int32_t y, int32_t w, int32_t h, ColourRef top, ColourRef bottom, uint32_t salt) const;
    void Frame(int32_t x, int32_t y, int32_t w, int32_t h, int32_t thickness, ColourRef c) const;
    void Disc(int32_t cx, int32_t cy, int32_t radius, ColourRef c) const;
    void Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, ColourRef c) const;
    // Text in the 5 x 7 capital font, 6 pixels a character at scale 1 (plus `extra`).
    void Text(int32_t x, int32_t y, std::string_view text, ColourRef c, int32_t scale = 1, int32_t extra = 0) const;
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ColourRef c) const;

private:
    // w x h pixels, row by row, at (x, y).
    void Block(int32_t x, int32_t y, int32_t w, int32_t h, const std::vector<ColourRef>& pixels) const;
    ColourRef Speckle(int32_t x, int32_t y, ColourRef c) const;

    Canvas& canvas_;
    Point origin_;
    ArtHand hand_;
    bool speckled_ = false;
};

int32_t TextWidth(std::string_view text, int32_t scale = 1, int32_t extra = 0);

// The smallest inclusive rectangle holding every pixel in which the two pictures differ
// (the whole of `after` when their sizes differ); empty (right < left) when none does.
Rect ChangedArea(const Canvas& before, const Canvas& after);

uint32_t Hash(int32_t x, int32_t y, uint32_t salt);
// `c` with each channel moved by `delta`, clamped to 0..255.
ColourRef Shade(ColourRef c, int delta);
ColourRef ShadeRgb(ColourRef c, int dr, int dg, int db);
// From a (t = 0) to b (t = 255).
ColourRef Mix(ColourRef a, ColourRef b, int t);

}  // namespace vardel::practice
