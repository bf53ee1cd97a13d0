#include "tools/ui_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace vardel::art {
namespace {

using practice::Canvas;
using practice::Mix;
using practice::Pen;
using practice::Rgb;
using practice::Shade;
using practice::TextWidth;

// A panel with a one-pixel dark edge above-left and light edge below-right (sunken).
void Sunken(const Pen& pen, int32_t x, int32_t y, int32_t w, int32_t h, ColourRef face, uint32_t salt) {
    pen.Textured(x, y, w, h, face, 3, salt);
    pen.Box(x, y, w, 1, Shade(face, -70));
    pen.Box(x, y, 1, h, Shade(face, -70));
    pen.Box(x, y + h - 1, w, 1, Shade(face, 50));
    pen.Box(x + w - 1, y, 1, h, Shade(face, 50));
}

enum class FaceState { Normal, Highlighted, Pressed, Disabled };

// Each button's caption and its four faces: normal, highlighted, pressed, disabled.
struct ButtonFaces {
    std::string_view caption;
    std::array<int, 4> ids;
};
constexpr ButtonFaces kButtons[] = {
    {"AUTOPLAY", {150, 151, 152, 164}},  {"STOP", {153, 154, 155, 159}},     {"PLAY HINT", {144, 145, 146, 162}},
    {"SHOW HINT", {147, 148, 149, 163}}, {"COLLAPSE", {138, 139, 140, 160}}, {"EXPAND", {141, 142, 143, 161}},
};

struct FaceSpec {
    std::string_view caption;
    FaceState state;
};

std::optional<FaceSpec> FindFace(int id) {
    for (const ButtonFaces& b : kButtons)
        for (size_t i = 0; i < b.ids.size(); ++i)
            if (b.ids[i] == id) return FaceSpec{b.caption, static_cast<FaceState>(i)};
    return std::nullopt;
}

// Bold capitals: the 5 x 7 font drawn twice, one pixel apart.
void BoldText(const Pen& pen, int32_t x, int32_t y, std::string_view text, ColourRef c) {
    pen.Text(x, y, text, c, 1, 1);
    pen.Text(x + 1, y, text, c, 1, 1);
}

int32_t BoldWidth(std::string_view text) { return TextWidth(text, 1, 1) + 1; }

// Capitals 3 x 5 pixels, 5 pixels a letter: the display's label fits between the frame
// and the display window. Letters without a glyph are skipped.
void SmallCapitals(const Pen& pen, int32_t x, int32_t y, std::string_view text, ColourRef c) {
    struct Glyph {
        char letter;
        std::array<uint8_t, 5> rows;  // bit 2 is the left column
    };
    constexpr Glyph kGlyphs[] = {
        {'A', {2, 5, 7, 5, 5}}, {'D', {6, 5, 5, 5, 6}}, {'I', {7, 2, 2, 2, 7}}, {'L', {4, 4, 4, 4, 7}},
        {'P', {6, 5, 6, 4, 4}}, {'S', {3, 4, 2, 1, 6}}, {'Y', {5, 5, 2, 2, 2}},
    };
    for (char letter : text) {
        for (const Glyph& g : kGlyphs) {
            if (g.letter != letter) continue;
            for (int32_t row = 0; row < 5; ++row)
                for (int32_t col = 0; col < 3; ++col)
                    if (g.rows[static_cast<size_t>(row)] & (4 >> col)) pen.Dot(x + col, y + row, c);
        }
        x += 5;
    }
}

// The skin's border width on every side.
constexpr int32_t kSkinFrame = 3;

// A raised band `t` pixels wide inside the rectangle: light outer top-left edge, dark
// outer bottom-right edge, and the reverse on its inner side.
void FrameBand(const Pen& pen, int32_t x, int32_t y, int32_t w, int32_t h, int32_t t, ColourRef wood) {
    const ColourRef light = Shade(wood, 44), dark = Shade(wood, -30);
    pen.Box(x, y, w, 1, light);
    pen.Box(x, y, 1, h, light);
    pen.Box(x, y + h - 1, w, 1, dark);
    pen.Box(x + w - 1, y, 1, h, dark);
    pen.Box(x + t - 1, y + t - 1, w - 2 * t + 2, 1, dark);
    pen.Box(x + t - 1, y + t - 1, 1, h - 2 * t + 2, dark);
    pen.Box(x + t - 1, y + h - t, w - 2 * t + 2, 1, Shade(wood, 20));
    pen.Box(x + w - t, y + t - 1, 1, h - 2 * t + 2, Shade(wood, 20));
}

// A horizontal bar across the frame, shaped like the frame's top edge.
void Rail(const Pen& pen, int32_t x, int32_t y, int32_t w, ColourRef wood) {
    pen.Box(x, y, w, 1, Shade(wood, 44));
    pen.Box(x, y + kSkinFrame - 1, w, 1, Shade(wood, -30));
}

}  // namespace

Canvas Skin() {
    constexpr int32_t kWidth = 227, kHeight = 328;
    Canvas skin(kWidth, kHeight);
    const Pen pen(skin, Point{0, 0});
    const ColourRef wood = Rgb(46, 70, 40);
    pen.Textured(0, 0, kWidth, kHeight, wood, 6, 0x5C1u, 5);
    // The frame: a raised dark green wooden border, closed on every side.
    FrameBand(pen, 0, 0, kWidth, kHeight, kSkinFrame, wood);
    // The rail above the buttons; the collapsed window shows the skin from row 232 down,
    // so the rail is its top frame.
    Rail(pen, kSkinFrame, 232, kWidth - 2 * kSkinFrame, wood);
    // The sand-coloured display panel, labelled, around the display window at (8, 11).
    pen.Textured(3, 3, 221, 191, Rgb(222, 200, 150), 4, 0x5C2u);
    pen.Box(3, 193, 221, 1, Rgb(150, 124, 80));
    pen.Box(223, 3, 1, 191, Rgb(150, 124, 80));
    SmallCapitals(pen, 9, 4, "DISPLAY", Rgb(120, 92, 52));
    pen.Box(46, 6, 172, 1, Rgb(190, 166, 118));
    Sunken(pen, 7, 10, 214, 182, Rgb(232, 214, 170), 0x5C3u);
    // The statistics panel: grass, with the lines 2 to 4 on it.
    pen.Box(5, 195, 219, 34, Rgb(40, 80, 30));
    Sunken(pen, 6, 196, 217, 32, Rgb(128, 190, 90), 0x5C4u);
    for (int32_t x = 8; x < 221; x += 3) {
        const auto h = static_cast<int32_t>(practice::Hash(x, 0, 0x5C5u) % 3u) + 1;
        pen.Box(x, 227 - h, 1, h, Rgb(84, 150, 60));
    }
    // The four button slots.
    for (Point slot : {Point{13, 239}, Point{13, 271}, Point{124, 239}, Point{124, 271}}) {
        pen.Box(slot.x - 2, slot.y - 2, 95, 33, Rgb(24, 36, 20));
        pen.Box(slot.x - 1, slot.y - 1, 93, 31, Rgb(70, 96, 60));
        pen.Box(slot.x, slot.y, 91, 29, Rgb(34, 50, 30));
    }
    // The status strip for lines 0 and 1.
    Sunken(pen, 5, 304, 217, 21, Rgb(226, 220, 196), 0x5C6u);
    pen.Box(160, 306, 1, 17, Rgb(160, 150, 120));
    return skin;
}

std::vector<int> ButtonFaceIds() {
    std::vector<int> ids;
    for (const ButtonFaces& b : kButtons) ids.insert(ids.end(), b.ids.begin(), b.ids.end());
    return ids;
}

Canvas ButtonFace(int id) {
    const std::optional<FaceSpec> spec = FindFace(id);
    Canvas face(91, 29, Rgb(34, 50, 30));
    if (!spec) return face;
    const Pen pen(face, Point{0, 0});
    ColourRef top = Rgb(122, 196, 80), bottom = Rgb(52, 120, 40), ink = Rgb(255, 252, 230), edge = Rgb(20, 52, 16);
    switch (spec->state) {
        case FaceState::Highlighted: top = Rgb(170, 226, 110); bottom = Rgb(80, 160, 56); break;
        case FaceState::Pressed: top = Rgb(40, 100, 32); bottom = Rgb(96, 170, 70); break;
        case FaceState::Disabled:
            top = Rgb(196, 196, 190); bottom = Rgb(150, 150, 146); ink = Rgb(112, 112, 108); edge = Rgb(96, 96, 92);
            break;
        case FaceState::Normal: break;
    }
    // A rounded pill: gradient body, darker outline, light rim on top.
    for (int32_t y = 0; y < 29; ++y) {
        const ColourRef c = Mix(top, bottom, y * 255 / 28);
        for (int32_t x = 0; x < 91; ++x) {
            const int32_t dx = std::max({4 - x, x - 86, 0}), dy = std::max({4 - y, y - 24, 0});
            const int32_t d2 = dx * dx + dy * dy;
            if (d2 <= 16) pen.Dot(x, y, d2 >= 10 ? edge : c);
        }
    }
    pen.Box(5, 0, 81, 1, edge);
    pen.Box(5, 28, 81, 1, edge);
    pen.Box(0, 5, 1, 19, edge);
    pen.Box(90, 5, 1, 19, edge);
    if (spec->state != FaceState::Pressed) pen.Box(5, 2, 81, 1, Shade(top, 40));
    const int32_t shift = spec->state == FaceState::Pressed ? 1 : 0;
    const int32_t x = (91 - BoldWidth(spec->caption)) / 2 + shift;
    if (spec->state != FaceState::Disabled) BoldText(pen, x + 1, 12 + shift, spec->caption, Shade(bottom, -50));
    BoldText(pen, x, 11 + shift, spec->caption, ink);
    return face;
}

Canvas Marker() {
    Canvas marker(23, 23, Rgb(255, 255, 255));
    const Pen pen(marker, Point{0, 0});
    for (int32_t y = 0; y < 23; ++y) {
        for (int32_t x = 0; x < 23; ++x) {
            const double r = std::hypot(x - 11.0, y - 11.0);
            if (r <= 11.2 && r >= 8.2) pen.Dot(x, y, r >= 10.2 ? Rgb(150, 0, 0) : Rgb(230, 20, 20));
        }
    }
    pen.Box(10, 3, 3, 17, Rgb(230, 20, 20));
    pen.Box(3, 10, 17, 3, Rgb(230, 20, 20));
    pen.Box(10, 10, 3, 3, Rgb(255, 220, 80));
    return marker;
}

std::vector<Canvas> Icon(int id) {
    std::vector<Canvas> pictures;
    const std::vector<int32_t> sizes = id == 128 ? std::vector<int32_t>{32, 16} : std::vector<int32_t>{16};
    for (int32_t n : sizes) {
        Canvas icon(n, n, kIconClear);
        const Pen pen(icon, Point{0, 0});
        const int32_t k = n / 16;  // 1 or 2
        if (id == 128) {
            // A watching eye over a sprout: the assistant that looks at the garden.
            pen.Disc(8 * k - 1 + k / 2, 8 * k - 1 + k / 2, 7 * k + k / 2, Rgb(30, 90, 40));
            pen.Disc(8 * k - 1 + k / 2, 8 * k - 1 + k / 2, 6 * k + k / 2, Rgb(110, 190, 80));
            pen.Ellipse(8 * k - 1 + k / 2, 6 * k, 5 * k, 3 * k, Rgb(255, 255, 240));
            pen.Disc(8 * k - 1 + k / 2, 6 * k, 2 * k, Rgb(40, 40, 120));
            pen.Box(8 * k - 1, 9 * k, k + 1, 4 * k, Rgb(30, 100, 30));
            pen.Ellipse(6 * k, 11 * k, 2 * k, k, Rgb(40, 140, 40));
            pen.Ellipse(10 * k, 11 * k, 2 * k, k, Rgb(40, 140, 40));
        } else if (id == 133) {
            for (int32_t y = 2; y <= 13; ++y) {
                const int32_t half = y <= 7 ? y - 2 : 13 - y;
                pen.Box(4, y, half * 2 + 1, 1, y == 2 || y == 13 ? Rgb(140, 0, 0) : Rgb(220, 30, 30));
                pen.Dot(4, y, Rgb(140, 0, 0));
                pen.Dot(4 + half * 2, y, Rgb(140, 0, 0));
            }
        } else {
            pen.Box(1, 3, 6, 2, Rgb(200, 150, 40));
            pen.Box(1, 4, 12, 9, Rgb(220, 170, 50));
            pen.Frame(1, 4, 12, 9, 1, Rgb(140, 96, 20));
            for (int32_t y = 7; y <= 12; ++y) pen.Box(3 + (12 - y) / 2, y, 12, 1, Rgb(250, 210, 90));
            pen.Box(3, 12, 12, 1, Rgb(140, 96, 20));
        }
        pictures.push_back(icon);
    }
    return pictures;
}

}  // namespace vardel::art
