/*
 * Paints every sprite of the game from shapes, text and hashed grain, with no picture files.
 * DrawSprite turns a sprite into a call of one of the Draw functions or into a few strokes of its
 * own, and SpriteSize gives the area those strokes are meant for, so the two must be changed
 * together. All drawing goes through a Pen, which carries the position and the hand: colours
 * passed through Tint, salts and the Pick choices vary with the hand. Later strokes cover earlier
 * ones, so the order within a function is part of the picture.
 */
#include "practice/sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "practice/layout.h"
#include "practice/roster.h"

namespace vardel::practice {
namespace {

constexpr ColourRef kBlack = Rgb(0, 0, 0);
constexpr ColourRef kWhite = Rgb(255, 255, 255);
constexpr ColourRef kCream = Rgb(250, 236, 190);
constexpr ColourRef kOrangeRim = Rgb(255, 150, 0);
constexpr ColourRef kDarkPlate = Rgb(33, 33, 33);
constexpr ColourRef kPacketSky = Rgb(198, 226, 242);

// ---- Lawn ---------------------------------------------------------------------------

void DrawLawn(const Pen& pen, bool night) {
    // Day and night lawns have the same size, so the day's serves for both.
    const Size size = SpriteSize(Sprite::LawnDay);
    const ColourRef edge = night ? Rgb(28, 62, 60) : Rgb(76, 132, 44);
    const std::array<ColourRef, 2> shades = night ? std::array<ColourRef, 2>{Rgb(38, 92, 88), Rgb(32, 80, 80)}
                                                  : std::array<ColourRef, 2>{Rgb(94, 172, 52), Rgb(80, 156, 44)};
    // Separate salts give day and night their own grain and blades; the edge takes the next salt,
    // so its grain is not that of the cells.
    const uint32_t salt = night ? 0x4E16u : 0xDA40u;
    // The edge colour fills the whole sprite first, and the cells then cover all but the border.
    pen.Textured(0, 0, size.width, size.height, edge, 9, salt + 1);
    for (int32_t r = 0; r < kRows; ++r) {
        for (int32_t c = 0; c < kColumns; ++c) {
            const int32_t x = 23 + c * kCellWidth, y = 6 + r * kCellHeight;
            pen.Textured(x, y, kCellWidth, kCellHeight, shades[static_cast<size_t>((r + c) % 2)], 11, salt);
        }
    }
    // Blades: short dark and light strokes scattered over the grass.
    for (int32_t i = 0; i < 1400; ++i) {
        // One hash places a whole blade: its remainder gives the column, the bits from 12 up give
        // the row, and bit 28 chooses dark or light. As the salt comes from the hand, another hand
        // scatters the blades differently.
        const uint32_t h = Hash(i, 3, pen.Hand().Salt(salt));
        const auto x = static_cast<int32_t>(h % static_cast<uint32_t>(size.width));
        const auto y = static_cast<int32_t>((h >> 12) % static_cast<uint32_t>(size.height));
        const int delta = (h >> 28) % 2 == 0 ? -28 : 22;
        for (int32_t k = 0; k < 3 && y - k >= 0; ++k) {
            // The blade climbs three pixels and its tip leans one to the right; the clamp keeps
            // that tip inside the last column, as the loop's condition stops a blade at the top
            // row.
            const int32_t bx = std::min(x + (k == 2 ? 1 : 0), size.width - 1);
            // The shade is applied to what is already there, so a blade keeps the checks and grain
            // beneath it, and crossing blades add up.
            pen.Dot(bx, y - k, Shade(pen.Read(bx, y - k), delta));
        }
    }
}

// ---- Seed bank ----------------------------------------------------------------------

void DrawBank(const Pen& pen, ColourRef wood, uint32_t salt) {
    pen.Textured(0, 0, 400, 76, wood, 16, salt, 6);
    // The frame is shaded from the tinted wood, so it stays darker than the wood by the same step
    // in every hand.
    pen.Frame(0, 0, 400, 76, 3, Shade(pen.Tint(wood), -60));
    // The sun counter.
    pen.Box(4, 48, 50, 18, Rgb(242, 228, 180));
    pen.Frame(4, 48, 50, 18, 1, Shade(pen.Tint(wood), -70));
    for (int32_t i = 0; i < kBarSlots; ++i) {
        // Each recess starts two pixels before its packet and is four pixels larger both ways,
        // which leaves a dark margin of two pixels all round.
        const int32_t x = 14 + kBarSlotLeft + i * kBarSlotPitch - 2;
        pen.Textured(x, 12 + kBarSlotTop - 2, kPacketWidth + 4, kPacketHeight + 4, Rgb(72, 46, 24), 4, salt + 9);
    }
}

// ---- Packets and plants -------------------------------------------------------------

// Where another hand moves the plants: a pixel or two across, up to two up or down.
Point PlantShift(const ArtHand& hand) {
    if (hand.IsDefault()) return Point{};
    // Zero is missing on purpose from the steps across: another hand always moves the plant
    // sideways, even when its vertical step comes out as 0. The table has four entries to match
    // the 4 given to Pick.
    constexpr int32_t kAcross[] = {-2, -1, 1, 2};
    return Point{kAcross[hand.Pick(HandChoice::PlantShiftX, 4)], hand.Pick(HandChoice::PlantShiftY, 5) - 2};
}

// The plant of a packet look, drawn in a 36 x 34 box at scale s/2; another hand shifts,
// recolours and speckles it.
void DrawPlantArt(const Pen& pen, int32_t look, int32_t s) {
    // Scale is counted in halves, so s = 2 keeps the size and s = 3 makes it one and a half times
    // as large. Halves are cut off: at s = 3, k(15) is 22 and k(9) is 13. Each coordinate is
    // scaled by itself, so neighbouring shapes may shift by a pixel against each other.
    auto k = [s](int32_t v) { return v * s / 2; };
    const auto ink = [&pen](ColourRef c) { return pen.Tint(c); };
    const Point shift = PlantShift(pen.Hand());
    // The default hand draws with the caller's own pen, unmoved and without speckles.
    const Pen p = pen.Hand().IsDefault() ? pen : pen.At(shift.x, shift.y).Speckled();
    switch (look) {
        case 0:  // brown nut with a dark band and an orange lower edge
            p.Ellipse(k(18), k(18), k(12), k(14), ink(Rgb(150, 96, 44)));
            p.Box(k(6), k(14), k(25), k(4), ink(Rgb(66, 38, 18)));
            // The orange edge follows the nut's outline because only pixels that still have the
            // exact body colour are repainted. At s = 2 the rows are 27 to 32, below the dark
            // band, which ends at row 17. A change to the body colour must be made in both places.
            for (int32_t y = k(27); y <= k(32); ++y)
                for (int32_t x = k(6); x <= k(30); ++x)
                    if (p.Read(x, y) == ink(Rgb(150, 96, 44))) p.Dot(x, y, ink(Rgb(244, 140, 30)));
            break;
        case 1:  // green pod with a dark mouth
            p.Box(k(15), k(20), k(3), k(12), ink(Rgb(40, 120, 30)));
            p.Disc(k(15), k(14), k(9), ink(Rgb(86, 184, 64)));
            p.Disc(k(24), k(14), k(4), ink(Rgb(24, 48, 18)));
            p.Disc(k(12), k(11), k(2), ink(kBlack));
            break;
        case 2:  // purple dome
            p.Ellipse(k(18), k(26), k(14), k(14), ink(Rgb(140, 70, 172)));
            // The box in the packet's sky colour covers rows 27 to 33 at s = 2, so the dome ends
            // in a flat edge at row 26.
            p.Box(k(3), k(27), k(31), k(7), ink(kPacketSky));
            p.Disc(k(13), k(20), k(2), ink(Rgb(250, 250, 250)));
            break;
        case 3:  // olive-yellow head with petals
            for (int32_t a = 0; a < 8; ++a) {
                // Eight petals stand 45 degrees apart on a circle of radius 11. The second, at s =
                // 2, lies 7.78 across and down, rounded to 8, so its centre is (26, 24). The head
                // is drawn afterwards and hides the petals' inner ends.
                const double t = a * 3.14159265358979 / 4;
                p.Disc(k(18) + static_cast<int32_t>(std::lround(k(11) * std::cos(t))),
                       k(16) + static_cast<int32_t>(std::lround(k(11) * std::sin(t))), k(4), ink(Rgb(236, 196, 40)));
            }
            p.Disc(k(18), k(16), k(8), ink(Rgb(176, 168, 56)));
            p.Disc(k(15), k(14), k(1), ink(kBlack));
            p.Disc(k(21), k(14), k(1), ink(kBlack));
            break;
        case 4:  // two red berries with bright spots
            p.Line(k(12), k(8), k(18), k(2), ink(Rgb(40, 110, 30)));
            p.Line(k(24), k(8), k(18), k(2), ink(Rgb(40, 110, 30)));
            p.Disc(k(11), k(18), k(8), ink(Rgb(204, 30, 34)));
            p.Disc(k(25), k(20), k(8), ink(Rgb(184, 20, 28)));
            p.Disc(k(8), k(15), k(2), ink(Rgb(255, 210, 210)));
            p.Disc(k(22), k(17), k(2), ink(Rgb(255, 210, 210)));
            break;
        case 5:  // pale green-yellow leaves
            p.Ellipse(k(11), k(16), k(8), k(12), ink(Rgb(204, 232, 124)));
            p.Ellipse(k(25), k(17), k(8), k(11), ink(Rgb(188, 220, 100)));
            p.Line(k(11), k(6), k(11), k(27), ink(Rgb(120, 160, 50)));
            p.Line(k(25), k(8), k(25), k(27), ink(Rgb(120, 160, 50)));
            break;
        case 6:  // purple with a broad green band
            // Looks 6 and 10 share their outline and nearly their purple; the band tells them
            // apart, six rows from row 15 here against two rows from row 24 there.
            p.Ellipse(k(18), k(17), k(13), k(14), ink(Rgb(122, 50, 142)));
            p.Box(k(5), k(15), k(27), k(6), ink(Rgb(60, 162, 62)));
            break;
        case 7:  // big green pod, wide dark mouth
            p.Disc(k(16), k(17), k(14), ink(Rgb(70, 170, 50)));
            p.Disc(k(27), k(17), k(6), ink(Rgb(20, 40, 16)));
            p.Disc(k(10), k(11), k(2), ink(kBlack));
            break;
        case 8:  // blue pod with a dark mouth
            p.Box(k(15), k(20), k(3), k(12), ink(Rgb(40, 90, 150)));
            p.Disc(k(15), k(14), k(10), ink(Rgb(84, 144, 224)));
            p.Disc(k(25), k(14), k(4), ink(Rgb(16, 30, 70)));
            break;
        case 9:  // purple, shaded from light to dark
            for (int32_t y = -k(14); y <= k(14); ++y) {
                // The weight runs from 0 in the top row to 255 in the bottom one; the middle row
                // gets 14 * 255 / 28 = 127 at s = 2. The pixels are then kept by an ellipse test
                // multiplied out to whole numbers, which avoids division.
                const ColourRef c = Mix(ink(Rgb(170, 110, 210)), ink(Rgb(80, 30, 110)), (y + k(14)) * 255 / (2 * k(14)));
                for (int32_t x = -k(12); x <= k(12); ++x)
                    if (x * x * k(14) * k(14) + y * y * k(12) * k(12) <= k(12) * k(12) * k(14) * k(14))
                        p.Dot(k(18) + x, k(17) + y, c);
            }
            break;
        case 10:  // purple with a thin green band low down
            p.Ellipse(k(18), k(17), k(13), k(14), ink(Rgb(134, 62, 152)));
            p.Box(k(5), k(24), k(27), k(2), ink(Rgb(70, 176, 70)));
            break;
        default:  // orange-yellow with dark spots
            // Look 11 and any number without a case of its own end here. The remainders scatter
            // the six spots without a table: at s = 2 they fall at (10, 10), (17, 15), (24, 20),
            // (14, 10), (21, 15) and (11, 20).
            p.Disc(k(18), k(17), k(13), ink(Rgb(242, 170, 30)));
            for (int32_t i = 0; i < 6; ++i)
                p.Disc(k(10 + (i * 7) % 17), k(10 + (i * 5) % 15), k(2), ink(Rgb(96, 52, 12)));
            break;
    }
}

void DrawPacket(const Pen& pen, int32_t look) {
    pen.Box(0, 0, kPacketWidth, kPacketHeight, pen.Tint(Rgb(236, 226, 178)));
    pen.Frame(0, 0, kPacketWidth, kPacketHeight, 1, pen.Tint(Rgb(120, 100, 60)));
    pen.Box(4, 4, 38, 36, pen.Tint(kPacketSky));
    // The art starts one pixel inside the sky box, at its natural size. The label's box is painted
    // after it and so covers whatever of the plant reaches row 44.
    DrawPlantArt(pen.At(5, 5), look, 2);
    pen.Box(4, 44, 38, 12, pen.Tint(Rgb(196, 176, 130)));
    // The price is read from the roster, so the label follows when a plant's cost is changed
    // there.
    const std::string text = std::to_string(TraitsOf(look).cost);
    // Column 23 is the middle of the label, so longer prices spread evenly to both sides.
    pen.Text(23 - TextWidth(text) / 2, 47, text, pen.Tint(Rgb(40, 30, 20)));
}

void DrawPlant(const Pen& pen, int32_t look) {
    pen.Ellipse(23, 28, 22, 24, pen.Tint(Rgb(112, 78, 44)));
    pen.Ellipse(23, 30, 18, 18, pen.Tint(Rgb(92, 62, 34)));
    // At scale 3 the art's middle column, 18, becomes 27; the shift of -4 brings it to 23, the
    // middle of the 46-pixel sprite and of the earth drawn before it.
    DrawPlantArt(pen.At(-4, -2), look, 3);
}

// ---- Suns, markers ------------------------------------------------------------------

void DrawSun(const Pen& pen, int32_t radius, int32_t ownRing, ColourRef core) {
    // A white rim fading into a pale glow, then a hard step to the core: the step pins a
    // piece cut across it to one place. Another hand draws a wider ring in its own glow
    // colour, and its glint a pixel off.
    const ArtHand& hand = pen.Hand();
    // Another hand adds one or two pixels to the sun's own ring, so a ring of 3 becomes 4 or 5.
    // The radius stays, so the ring grows inwards and the sprite's size does not change.
    const int32_t ring = hand.IsDefault() ? ownRing : ownRing + 1 + hand.Pick(HandChoice::SunRing, 2);
    const ColourRef glow = pen.Tint(Rgb(255, 244, 200));
    // The sun fills a square of 2 * radius + 1 pixels with its centre at (radius, radius): radius
    // 15 needs the 31 that SpriteSize gives. A new radius needs a new size there.
    for (int32_t y = -radius; y <= radius; ++y) {
        for (int32_t x = -radius; x <= radius; ++x) {
            const double r = std::sqrt(static_cast<double>(x * x + y * y));
            // Pixels outside the circle are left unpainted, so the background shows at the
            // corners.
            if (r > radius + 0.5) continue;
            ColourRef c = core;
            if (r >= radius - ring) {
                // The weight grows inwards, from white at the rim to the full glow where the core
                // begins. With radius 15 and ring 3, r = 15 gives 0.5 * 255 / 3.5 = 36 and r = 12
                // gives 255; the cap guards against rounding above that.
                const int t = static_cast<int>((radius + 0.5 - r) * 255.0 / (ring + 0.5));
                c = Mix(kWhite, glow, std::min(255, t));
            } else if (r < radius / 3.0) {
                // The inner third is slightly darker: for radius 15, everything closer than 5
                // pixels to the centre.
                c = Shade(core, -14);
            }
            pen.Dot(radius + x, radius + y, c);
        }
    }
    // A glint in the core, inside the piece the templates cut: along the rim's curve a
    // shifted piece would otherwise still fit.
    const int32_t g = (radius >= 10 ? radius - 5 : radius - 2) + (hand.IsDefault() ? 0 : 2 * hand.Pick(HandChoice::SunGlint, 2) - 1);
    // The glint comes after the loop, which would otherwise paint over it.
    pen.Box(g, g, radius >= 10 ? 2 : 1, radius >= 10 ? 2 : 1, kWhite);
}

void DrawTag(const Pen& pen, int32_t innerWidth, ColourRef face) {
    // Three nested boxes make a rim, a lighter band and the face, each one pixel further in. The
    // full width is the inner width plus 4, so 6 and 7 give the 10 and 11 that SpriteSize states
    // for the two tags.
    pen.Box(0, 0, innerWidth + 4, 13, Rgb(150, 110, 30));
    pen.Box(1, 1, innerWidth + 2, 11, Rgb(214, 176, 60));
    pen.Box(2, 2, innerWidth, 9, face);
}

// ---- Enemies, shots ----------------------------------------------------------------

// A shambling lawn raider facing left, 40 x 68: head, coat, arms reaching forward, legs
// in one of two strides, the mouth open while it eats; `capped` wears an orange cone.
void DrawRaider(const Pen& pen, int32_t stride, bool eating, bool capped) {
    const ColourRef skin = Rgb(146, 168, 128);
    const ColourRef coat = Rgb(84, 78, 112);
    const ColourRef trousers = Rgb(72, 58, 46);
    // Legs.
    const int32_t reach = stride == 0 ? 4 : -2;
    pen.Box(16 - reach, 50, 6, 16, trousers);
    pen.Box(24 + reach, 50, 6, 16, Shade(trousers, -16));
    pen.Box(14 - reach, 64, 9, 4, Rgb(40, 34, 30));
    pen.Box(22 + reach, 64, 9, 4, Rgb(40, 34, 30));
    // Coat with a red tie.
    pen.Box(13, 26, 20, 26, coat);
    pen.Frame(13, 26, 20, 26, 1, Shade(coat, -30));
    pen.Box(21, 27, 3, 14, Rgb(176, 36, 40));
    // Arms forward (lower while eating).
    const int32_t armY = eating ? 36 : 30;
    pen.Box(2, armY, 13, 5, coat);
    pen.Box(0, armY, 4, 5, skin);
    // Head, eyes, mouth.
    pen.Disc(22, 16, 10, skin);
    pen.Disc(17, 13, 2, Rgb(236, 236, 220));
    // Each pupil sits one pixel left of its eye's centre, which makes the raider look the way it
    // walks.
    pen.Dot(16, 13, Rgb(30, 20, 20));
    pen.Disc(24, 13, 2, Rgb(236, 236, 220));
    pen.Dot(23, 13, Rgb(30, 20, 20));
    if (eating) pen.Box(14, 19, 8, 5, Rgb(96, 20, 24));
    else pen.Box(14, 21, 8, 2, Rgb(70, 40, 40));
    if (capped) {
        // The cone widens by one pixel on each side per row, from two pixels at the top to 18 in
        // row 8, with a dark stripe in row 4. It is drawn after the head so that it covers the
        // crown, and the brim then covers its last row.
        for (int32_t y = 0; y < 9; ++y) pen.Box(21 - y, y, 2 + 2 * y, 1, y == 4 ? Rgb(176, 84, 30) : Rgb(226, 116, 40));
        pen.Box(10, 8, 24, 2, Rgb(176, 84, 30));
    }
}

void DrawShot(const Pen& pen) {
    // The smaller disc on the same centre leaves a dark rim about one pixel wide; radius 6 round
    // (6, 6) fills the 13-pixel sprite exactly.
    pen.Disc(6, 6, 6, Rgb(60, 150, 40));
    pen.Disc(6, 6, 5, Rgb(96, 204, 64));
    pen.Box(3, 3, 2, 2, Rgb(186, 240, 150));
}

// Streaks above a falling sun, 30 x 26: the sun itself is drawn below them.
void DrawSunTrail(const Pen& pen) {
    for (int32_t x : {7, 15, 23}) {
        // One dot every three rows makes a streak, and the weight y * 10 brings it closer to
        // yellow further down. As all three columns are odd, the test drops rows 0 and 6 and keeps
        // 3 and everything from 9 on, so the streaks thin out at the top. The outer two hang three
        // pixels lower than the middle one.
        for (int32_t y = 0; y < 24; y += 3) {
            if ((x + y) % 2 == 0 || y > 6) pen.Dot(x, y + (x == 15 ? 0 : 3), Mix(Rgb(110, 150, 70), Rgb(250, 226, 120), y * 10));
        }
    }
}

// ---- Buttons and panels -------------------------------------------------------------

// A brown button: black left edge, orange top edge, caption in cream; the body in the
// pen's hand.
void DrawButton(const Pen& pen, int32_t w, int32_t h, int32_t left, int32_t top, ColourRef ownBody,
                std::string_view caption) {
    const ColourRef body = pen.Tint(ownBody);
    pen.Box(0, 0, w, h, body);
    pen.Box(0, h - 3, w, 3, Shade(body, -40));
    // The order settles the corners: the orange top edge covers the body, and the black left edge
    // covers the orange, so it runs the full height.
    pen.Box(0, 0, w, top, Rgb(250, 160, 40));
    pen.Box(0, 0, left, h, kBlack);
    pen.Box(w - 2, 0, 2, h, Shade(body, -50));
    // The caption is centred in the space to the right of the black edge, not in the whole button.
    // Heights 29 and 30 both put it at row 12, as the half is cut off.
    pen.Text(left + (w - left - TextWidth(caption)) / 2, (h - 7) / 2 + 1, caption, kCream);
}

void DrawStoneDialog(const Pen& pen, ColourRef stone) {
    pen.Textured(0, 0, 250, 130, Rgb(70, 58, 48), 6, 0x51u);
    pen.Frame(0, 0, 250, 130, 4, pen.Tint(Rgb(44, 36, 30)));
    // The width must be measured at the scale the text is drawn in, here 2, or the line would not
    // be centred on column 125.
    pen.Text(125 - TextWidth("GAME PAUSED", 2) / 2, 24, "GAME PAUSED", kCream, 2);
    pen.Text(125 - TextWidth("THE GARDEN WAITS") / 2, 52, "THE GARDEN WAITS", Rgb(210, 200, 170));
    // The button with its stone frame at (71, 86).
    pen.Textured(71, 86, 106, 30, stone, 8, 0x57u);
    const ColourRef inHand = pen.Tint(stone);
    pen.Frame(71, 86, 106, 30, 4, Shade(inHand, -50));
    // Two marks in the frame's corner: a dark one on the outermost pixels and a light one just
    // inside the four-pixel frame, at (75, 90). They must follow the frame, which would cover the
    // first.
    pen.Box(71, 86, 2, 2, Shade(inHand, -90));
    pen.Box(75, 90, 3, 3, Shade(inHand, 40));
    pen.Text(124 - TextWidth("CONTINUE") / 2, 98, "CONTINUE", Rgb(30, 26, 22));
}

void DrawSeedPanel(const Pen& pen) {
    pen.Textured(0, 0, 298, 285, Rgb(214, 188, 138), 6, 0x5EEDu);
    pen.Frame(0, 0, 298, 285, 4, pen.Tint(Rgb(108, 68, 34)));
    // The ornament at the top-left: orange crosses on brown.
    pen.Box(27, 5, 15, 15, Rgb(110, 60, 26));
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 3; ++j) {
            // The middle row of crosses is set one pixel to the right of the other two, so the
            // pattern is not a plain grid. Each cross is a three-pixel bar across and one down
            // through the same centre.
            const int32_t cx = 29 + i * 5 + (j % 2), cy = 7 + j * 5;
            pen.Box(cx, cy + 1, 3, 1, Rgb(244, 144, 40));
            pen.Box(cx + 1, cy, 1, 3, Rgb(244, 144, 40));
        }
    }
    pen.Dot(28, 6, Rgb(250, 200, 90));
    pen.Text(52, 9, "CHOOSE YOUR SEEDS", Rgb(90, 54, 24), 1, 1);
    pen.Line(52, 20, 240, 20, pen.Tint(Rgb(150, 110, 60)));
}

void DrawCaption(const Pen& pen, ColourRef ink) {
    pen.Textured(0, 0, 180, 24, Rgb(112, 70, 36), 10, 0xCA9u, 5);
    pen.Frame(0, 0, 180, 24, 2, pen.Tint(Rgb(66, 40, 18)));
    pen.Text(12, 8, "CLICK TO START", ink, 1, 1);
}

void DrawTablet(const Pen& pen, int32_t w, int32_t h, ColourRef stone, uint32_t salt) {
    pen.Textured(0, 0, w, h, stone, 7, salt);
    const ColourRef inHand = pen.Tint(stone);
    pen.Frame(0, 0, w, h, 2, Shade(inHand, -36));
    // The dark corner comes first, because the two light strokes start at (2, 2), its last pixel,
    // and must stay whole.
    pen.Box(0, 0, 3, 3, Shade(inHand, -60));
    pen.Box(2, 2, 4, 1, Shade(inHand, 40));
    pen.Box(2, 2, 1, 4, Shade(inHand, 40));
}

void DrawSurvivalTablet(const Pen& pen, ColourRef ownLetters) {
    // The tinted colour is kept because the grain below finds the letters by comparing pixels with
    // exactly this value; neither the plate nor its frame may have the same colour.
    const ColourRef letters = pen.Tint(ownLetters);
    pen.Box(0, 0, 176, 50, pen.Tint(Rgb(6, 6, 8)));
    pen.Frame(0, 0, 176, 50, 2, pen.Tint(Rgb(70, 70, 74)));
    pen.Text(10, 13, "SURVIVAL", letters, 3);
    // Stone grain in the letters.
    const uint32_t grain = pen.Hand().Salt(0x57u);
    // The area holds the text drawn at (10, 13). Each pixel is visited once, so a letter pixel is
    // shaded from the plain colour by -6 to 6. The remainder is made signed before 6 is taken
    // away, as an unsigned one would wrap round below zero.
    for (int32_t y = 13; y < 34; ++y)
        for (int32_t x = 10; x < 170; ++x)
            if (pen.Read(x, y) == letters) pen.Dot(x, y, Shade(letters, static_cast<int>(Hash(x, y, grain) % 13u) - 6));
}

void DrawBarButton(const Pen& pen, ColourRef bar) {
    pen.Box(12, 4, 74, 19, pen.Tint(Rgb(172, 58, 40)));
    pen.Box(12, 4, 74, 2, pen.Tint(Rgb(214, 96, 70)));
    pen.Box(12, 21, 74, 2, pen.Tint(Rgb(120, 36, 24)));
    pen.Text(16, 10, "CONTINUE", kCream, 1, 1);
    // The upright bar is 27 pixels high and the red body only 19 from row 4, so the bar stands out
    // by four pixels above and below.
    pen.Box(0, 0, 12, 27, bar);
    pen.Box(3, 3, 2, 21, Shade(bar, 8));
    pen.Box(0, 0, 12, 2, Rgb(240, 128, 20));
    pen.Box(0, 25, 12, 2, Rgb(240, 128, 20));
}

void DrawWoodSign(const Pen& pen, ColourRef wood, uint32_t salt) {
    pen.Textured(0, 0, 320, 262, wood, 14, salt, 7);
    const ColourRef inHand = pen.Tint(wood);
    pen.Frame(0, 0, 320, 262, 4, Shade(inHand, -60));
    // The darker curve: a groove arching over the sign's top-left.
    for (int32_t a = 0; a <= 90; ++a) {
        // The quarter circle of radius 22 round (40, 40) runs from (18, 40) to (40, 18). One step
        // per degree moves less than a pixel, so the 3 x 3 boxes overlap and leave no gap.
        const double t = a * 3.14159265358979 / 180.0;
        const auto x = static_cast<int32_t>(std::lround(40 - 22 * std::cos(t)));
        const auto y = static_cast<int32_t>(std::lround(40 - 22 * std::sin(t)));
        pen.Box(x - 1, y - 1, 3, 3, Shade(inHand, -58));
    }
    pen.Text(160 - TextWidth("LEVEL COMPLETE!", 2) / 2, 70, "LEVEL COMPLETE!", kCream, 2);
    pen.Text(160 - TextWidth("YOUR GARDEN GREW TODAY") / 2, 110, "YOUR GARDEN GREW TODAY", Rgb(250, 220, 160));
    // The plant of look 3 is drawn without the earth that DrawPlant adds; at scale 3 its middle,
    // 27, comes to column 161, close to the sign's centre.
    DrawPlantArt(pen.At(134, 134), 3, 3);
}

void DrawNoteCard(const Pen& pen) {
    pen.Box(0, 0, 300, 300, Rgb(26, 44, 28));
    auto rounded = [&](int32_t inset, int32_t radius, ColourRef c) {
        const int32_t w = 300 - 2 * inset;
        for (int32_t y = 0; y < w; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                // The distance counts only beyond the corner circles' centres and is 0 between
                // them, so the straight edges stay full. With radius 9, pixel (0, 0) has 81 + 81
                // against 81 and is left out, while (0, 150) has 81 + 0 and is painted.
                const int32_t dx = std::max({radius - x, x - (w - 1 - radius), 0});
                const int32_t dy = std::max({radius - y, y - (w - 1 - radius), 0});
                if (dx * dx + dy * dy <= radius * radius) pen.Dot(inset + x, inset + y, c);
            }
        }
    };
    rounded(0, 9, Rgb(66, 160, 58));
    // Inset 3 with radius 6 has the same corner centres as inset 0 with radius 9, so the green
    // border keeps a width of three pixels round the corners too.
    rounded(3, 6, Rgb(250, 240, 204));
    pen.Text(150 - TextWidth("A NOTE FROM NEXT DOOR", 1, 1) / 2, 40, "A NOTE FROM NEXT DOOR", Rgb(60, 90, 50), 1, 1);
    pen.Text(30, 80, "THE NIGHT IS COMING.", Rgb(70, 60, 50));
    pen.Text(30, 96, "PLANT WHAT YOU CAN", Rgb(70, 60, 50));
    pen.Text(30, 112, "AND COLLECT THE SUN.", Rgb(70, 60, 50));
}

void DrawNotice(const Pen& pen) {
    pen.Textured(0, 0, 260, 120, Rgb(224, 212, 182), 5, 0x0F1Cu);
    pen.Frame(0, 0, 260, 120, 3, pen.Tint(Rgb(120, 96, 60)));
    pen.Box(40, 36, 40, 8, Rgb(96, 70, 40));
    pen.Box(54, 38, 12, 4, kWhite);
    pen.Box(54, 38, 2, 4, Rgb(40, 40, 40));
    pen.Box(64, 38, 2, 4, Rgb(40, 40, 40));
    // The white strip goes under the caption, so it must be painted before the text.
    pen.Box(67, 25, 142, 13, kWhite);
    pen.Text(70, 28, "CLICK HERE TO GO ON", kBlack);
    pen.Text(20, 60, "THE SHED IS OPEN.", Rgb(80, 60, 40));
    pen.Text(20, 76, "NEW TOOLS WAIT INSIDE.", Rgb(80, 60, 40));
}

void DrawScatterBoard(const Pen& pen, bool spot) {
    pen.Textured(0, 0, 300, 400, Rgb(18, 18, 20), 3, 0xB0Au);
    pen.Frame(0, 0, 300, 400, 3, pen.Tint(Rgb(60, 44, 30)));
    pen.Text(150 - TextWidth("SPREAD THE SEEDS", 1, 1) / 2, 12, "SPREAD THE SEEDS", Rgb(200, 200, 190), 1, 1);
    const int32_t ax = 30, ay = 385;
    // The two boards differ only in this mark near (30, 385): a green stem with a white dot, or a
    // white V whose strokes are doubled one pixel further in to make them thicker.
    if (spot) {
        pen.Box(ax - 5, ay - 60, 2, 70, pen.Tint(Rgb(60, 170, 60)));
        pen.Disc(ax, ay, 2, kWhite);
    } else {
        pen.Line(ax - 4, ay - 4, ax, ay + 3, kWhite);
        pen.Line(ax + 4, ay - 4, ax, ay + 3, kWhite);
        pen.Line(ax - 3, ay - 4, ax, ay + 2, kWhite);
        pen.Line(ax + 3, ay - 4, ax, ay + 2, kWhite);
    }
}

void DrawBlade(const Pen& pen) {
    pen.Textured(0, 0, 15, 15, Rgb(120, 76, 36), 6, 0xB1Au);
    // Each arm of the cross is two lines one pixel apart in different greys. The second arm is
    // drawn later and lies on top where they meet.
    pen.Line(2, 2, 12, 12, pen.Tint(Rgb(172, 172, 178)));
    pen.Line(3, 2, 12, 11, pen.Tint(Rgb(200, 200, 206)));
    pen.Line(12, 2, 2, 12, pen.Tint(Rgb(172, 172, 178)));
    pen.Line(11, 2, 2, 11, pen.Tint(Rgb(140, 140, 146)));
}

void DrawPot(const Pen& pen) {
    pen.Box(0, 0, 30, 24, Rgb(18, 18, 20));
    pen.Box(2, 2, 26, 5, Rgb(170, 86, 50));
    pen.Box(5, 7, 20, 15, Rgb(150, 72, 40));
    pen.Box(7, 9, 3, 11, Rgb(184, 100, 64));
}

void DrawEndStrip(const Pen& pen, int32_t interior, ColourRef yellow, std::string_view caption) {
    // The rim takes two pixels on each side, so interiors of 23 and 25 give the heights 27 and 29
    // that SpriteSize states for the strips.
    const int32_t h = interior + 4;
    pen.Box(0, 0, 165, h, kOrangeRim);
    pen.Box(2, 2, 161, interior, yellow);
    // The dark plate with the caption: from 38 to 136 across, its centre on the strip's.
    const int32_t mid = h / 2;
    pen.Box(41, mid - 5, 99, 17, kDarkPlate);
    pen.Text(90 - TextWidth(caption) / 2, mid, caption, kWhite);
}

void DrawHomeIcon(const Pen& pen) {
    pen.Box(0, 0, 23, 23, Rgb(22, 44, 112));
    // The roof grows by one pixel on each side per row, from one pixel at (11, 3) to 15 in row 10,
    // right above the walls that start in row 11.
    for (int32_t i = 0; i < 8; ++i) pen.Box(11 - i, 3 + i, 2 * i + 1, 1, kWhite);
    pen.Box(5, 11, 13, 8, kWhite);
    pen.Box(10, 14, 3, 5, Rgb(22, 44, 112));
}

}  // namespace

Size SpriteSize(Sprite sprite) {
    const auto id = static_cast<int32_t>(sprite);
    // The range tests rely on the enum listing the packets, then PacketTaken, without a gap, and
    // the twelve plants likewise; a sprite inserted between them would get their size.
    if (id >= static_cast<int32_t>(Sprite::Packet0) && id <= static_cast<int32_t>(Sprite::PacketTaken))
        return {kPacketWidth, kPacketHeight};
    if (id >= static_cast<int32_t>(Sprite::Plant0) && id <= static_cast<int32_t>(Sprite::Plant11)) return {46, 52};
    switch (sprite) {
        case Sprite::LawnDay: case Sprite::LawnNight: return {525, 335};
        case Sprite::BankDay: case Sprite::BankNight: case Sprite::BankChooseAdventure: case Sprite::BankChooseSurvival:
            return {400, 76};
        case Sprite::SunLarge0: return {31, 31};
        case Sprite::SunLarge1: return {35, 35};
        case Sprite::SunLarge2: return {27, 27};
        case Sprite::SunSmall0: return {15, 15};
        case Sprite::SunSmall1: return {17, 17};
        case Sprite::TagPale: return {10, 13};
        case Sprite::TagYellow: return {11, 13};
        case Sprite::Gift: return {26, 22};
        case Sprite::DialogDay: case Sprite::DialogNight: return {250, 130};
        case Sprite::AwardTile: return {40, 16};
        case Sprite::SunGlyph: case Sprite::RedPatch: case Sprite::Blade: return {15, 15};
        case Sprite::SeedPanel: return {298, 285};
        case Sprite::StartButtonA: case Sprite::StartButtonB: case Sprite::WoodButtonA: case Sprite::WoodButtonB:
            return {108, 29};
        case Sprite::NoteButtonA: case Sprite::NoteButtonB: return {108, 30};
        case Sprite::TitleBadge: return {40, 40};
        case Sprite::CaptionYellow: case Sprite::CaptionRed: return {180, 24};
        case Sprite::MenuBase: return {300, 60};
        case Sprite::AdventureTabletA: case Sprite::AdventureTabletB: return {160, 38};
        case Sprite::SurvivalTabletA: case Sprite::SurvivalTabletB: return {176, 50};
        case Sprite::BarButtonA: case Sprite::BarButtonB: return {86, 27};
        case Sprite::WoodSignA: case Sprite::WoodSignB: return {320, 262};
        case Sprite::NoteCard: return {300, 300};
        case Sprite::Notice: return {260, 120};
        case Sprite::ScatterBoardA: case Sprite::ScatterBoardB: return {300, 400};
        case Sprite::Pot: return {30, 24};
        case Sprite::EndStripA: return {165, 27};
        case Sprite::EndStripB: case Sprite::EndStripC: return {165, 29};
        case Sprite::HomeIcon: return {23, 23};
        case Sprite::WalkerStep0: case Sprite::WalkerStep1: case Sprite::WalkerEating:
        case Sprite::CappedStep0: case Sprite::CappedStep1: case Sprite::CappedEating: return {40, 68};
        case Sprite::Shot: return {13, 13};
        case Sprite::SunTrail: return {30, 27};
        // A sprite without a case has no area, and DrawSprite paints nothing for one it does not
        // know; a new sprite needs an entry in both.
        default: return {0, 0};
    }
}

void DrawSprite(const Pen& pen, Sprite sprite) {
    const auto id = static_cast<int32_t>(sprite);
    // This range ends at Packet11, earlier than the one in SpriteSize: PacketTaken has a packet's
    // size but no look, and is drawn by its own case below. The distance from Packet0 is the look.
    if (id >= static_cast<int32_t>(Sprite::Packet0) && id <= static_cast<int32_t>(Sprite::Packet11)) {
        DrawPacket(pen, id - static_cast<int32_t>(Sprite::Packet0));
        return;
    }
    if (id >= static_cast<int32_t>(Sprite::Plant0) && id <= static_cast<int32_t>(Sprite::Plant11)) {
        DrawPlant(pen, id - static_cast<int32_t>(Sprite::Plant0));
        return;
    }
    switch (sprite) {
        case Sprite::LawnDay: DrawLawn(pen, false); break;
        case Sprite::LawnNight: DrawLawn(pen, true); break;
        case Sprite::BankDay: DrawBank(pen, Rgb(156, 100, 50), 0xBA1u); break;
        case Sprite::BankNight: DrawBank(pen, Rgb(118, 76, 40), 0xBA2u); break;
        case Sprite::BankChooseAdventure:
            // The seed panel's banks reuse the day bank's wood and salt, so their grain is the
            // same and only the patch at (9, 7) sets them apart.
            DrawBank(pen, Rgb(156, 100, 50), 0xBA1u);
            pen.Box(9, 7, 44, 34, pen.Tint(Rgb(236, 236, 222)));
            pen.Box(12, 10, 38, 28, pen.Tint(Rgb(168, 220, 204)));
            break;
        case Sprite::BankChooseSurvival:
            DrawBank(pen, Rgb(156, 100, 50), 0xBA1u);
            pen.Box(9, 7, 11, 11, pen.Tint(Rgb(8, 8, 8)));
            pen.Box(9, 7, 3, 11, pen.Tint(Rgb(150, 150, 150)));
            break;
        case Sprite::PacketTaken:
            pen.Textured(0, 0, kPacketWidth, kPacketHeight, Rgb(70, 44, 24), 5, 0x7A4u);
            pen.Frame(0, 0, kPacketWidth, kPacketHeight, 2, pen.Tint(Rgb(40, 24, 12)));
            pen.Box(2, 2, 6, 1, pen.Tint(Rgb(110, 74, 40)));
            break;
        case Sprite::SunLarge0: DrawSun(pen, 15, 3, Rgb(255, 212, 0)); break;
        case Sprite::SunLarge1: DrawSun(pen, 17, 4, Rgb(255, 255, 60)); break;
        case Sprite::SunLarge2: DrawSun(pen, 13, 2, Rgb(250, 160, 10)); break;
        case Sprite::SunSmall0: DrawSun(pen, 7, 2, Rgb(255, 100, 50)); break;
        case Sprite::SunSmall1: DrawSun(pen, 8, 2, Rgb(250, 170, 120)); break;
        case Sprite::TagPale: DrawTag(pen, 6, Rgb(255, 255, 170)); break;
        case Sprite::TagYellow: DrawTag(pen, 7, Rgb(232, 220, 150)); break;
        case Sprite::Gift:
            pen.Box(0, 0, 26, 22, Rgb(180, 40, 60));
            pen.Box(11, 0, 4, 22, Rgb(250, 220, 90));
            pen.Box(0, 8, 26, 4, Rgb(250, 220, 90));
            pen.Frame(0, 0, 26, 22, 1, Rgb(110, 20, 30));
            break;
        case Sprite::DialogDay: DrawStoneDialog(pen, Rgb(150, 150, 156)); break;
        case Sprite::DialogNight: DrawStoneDialog(pen, Rgb(112, 114, 128)); break;
        case Sprite::AwardTile:
            // Some stripes start left of the tile, so that their upper ends still cross it: the
            // one from -10 reaches the top at column 5. The pen must therefore accept points
            // outside the sprite.
            pen.Box(0, 0, 40, 16, Rgb(40, 40, 46));
            // Stripes at uneven spacing, so no piece of the tile repeats along it.
            for (int32_t x : {-16, -10, -5, 1, 8, 12, 19, 23, 30, 35}) pen.Line(x, 15, x + 15, 0, Rgb(172, 172, 172));
            pen.Frame(11, 0, 29, 16, 1, Rgb(20, 20, 24));
            break;
        case Sprite::SunGlyph:
            pen.Box(0, 0, 15, 15, Rgb(60, 40, 10));
            pen.Box(2, 2, 11, 11, Rgb(255, 206, 0));
            pen.Box(7, 4, 2, 7, kBlack);
            pen.Box(5, 5, 2, 1, kBlack);
            break;
        case Sprite::RedPatch:
            pen.Textured(0, 0, 15, 15, Rgb(60, 140, 40), 6, 0x4EDu);
            pen.Ellipse(7, 8, 4, 3, pen.Tint(Rgb(212, 30, 30)));
            pen.Dot(6, 7, pen.Tint(Rgb(255, 120, 110)));
            break;
        case Sprite::SeedPanel: DrawSeedPanel(pen); break;
        case Sprite::StartButtonA: DrawButton(pen, 108, 29, 2, 2, Rgb(150, 80, 30), "LET'S ROCK!"); break;
        case Sprite::StartButtonB: DrawButton(pen, 108, 29, 2, 2, Rgb(110, 60, 25), "LET'S ROCK!"); break;
        case Sprite::WoodButtonA: DrawButton(pen, 108, 29, 2, 3, Rgb(170, 110, 70), "NEXT"); break;
        case Sprite::WoodButtonB: DrawButton(pen, 108, 29, 2, 3, Rgb(120, 84, 60), "NEXT"); break;
        case Sprite::NoteButtonA: DrawButton(pen, 108, 30, 3, 2, Rgb(180, 100, 40), "ON WE GO"); break;
        case Sprite::NoteButtonB: DrawButton(pen, 108, 30, 3, 2, Rgb(130, 50, 60), "ON WE GO"); break;
        case Sprite::TitleBadge:
            pen.Box(0, 0, 40, 40, Rgb(30, 20, 40));
            pen.Disc(20, 20, 18, Rgb(118, 40, 150));
            pen.Disc(16, 15, 5, Rgb(150, 80, 180));
            pen.Disc(20, 20, 2, Rgb(70, 210, 70));
            pen.Line(20, 22, 26, 32, Rgb(70, 210, 70));
            break;
        case Sprite::CaptionYellow: DrawCaption(pen, Rgb(250, 222, 60)); break;
        case Sprite::CaptionRed: DrawCaption(pen, Rgb(236, 40, 30)); break;
        case Sprite::MenuBase:
            DrawTablet(pen, 300, 60, Rgb(160, 160, 160), 0xBA5Eu);
            pen.Text(150 - TextWidth("CHOOSE A WAY TO PLAY") / 2, 26, "CHOOSE A WAY TO PLAY", Rgb(50, 50, 54));
            break;
        case Sprite::AdventureTabletA:
        case Sprite::AdventureTabletB: {
            // The variants differ in the stone's brightness alone; salt and lettering are the
            // same.
            const ColourRef stone = sprite == Sprite::AdventureTabletA ? Rgb(92, 92, 98) : Rgb(132, 132, 138);
            DrawTablet(pen, 160, 38, stone, 0xAD1u);
            pen.Text(80 - TextWidth("ADVENTURE", 2) / 2, 12, "ADVENTURE", Rgb(220, 214, 190), 2);
            break;
        }
        case Sprite::SurvivalTabletA: DrawSurvivalTablet(pen, Rgb(178, 172, 160)); break;
        case Sprite::SurvivalTabletB: DrawSurvivalTablet(pen, Rgb(214, 210, 200)); break;
        case Sprite::BarButtonA: DrawBarButton(pen, Rgb(250, 220, 60)); break;
        case Sprite::BarButtonB: DrawBarButton(pen, Rgb(250, 235, 120)); break;
        case Sprite::WoodSignA: DrawWoodSign(pen, Rgb(164, 112, 60), 0x5A1u); break;
        case Sprite::WoodSignB: DrawWoodSign(pen, Rgb(136, 92, 48), 0x5A2u); break;
        case Sprite::NoteCard: DrawNoteCard(pen); break;
        case Sprite::Notice: DrawNotice(pen); break;
        case Sprite::ScatterBoardA: DrawScatterBoard(pen, false); break;
        case Sprite::ScatterBoardB: DrawScatterBoard(pen, true); break;
        case Sprite::Blade: DrawBlade(pen); break;
        case Sprite::Pot: DrawPot(pen); break;
        case Sprite::EndStripA: DrawEndStrip(pen, 23, Rgb(255, 205, 30), "PLAY AGAIN"); break;
        case Sprite::EndStripB: DrawEndStrip(pen, 25, Rgb(255, 180, 80), "CONTINUE"); break;
        case Sprite::EndStripC: DrawEndStrip(pen, 25, Rgb(255, 245, 110), "PLAY AGAIN"); break;
        case Sprite::HomeIcon: DrawHomeIcon(pen); break;
        case Sprite::WalkerStep0: DrawRaider(pen, 0, false, false); break;
        case Sprite::WalkerStep1: DrawRaider(pen, 1, false, false); break;
        // The eating raider stands in stride 0, so eating changes the arms and mouth but adds no
        // third position of the legs.
        case Sprite::WalkerEating: DrawRaider(pen, 0, true, false); break;
        case Sprite::CappedStep0: DrawRaider(pen, 0, false, true); break;
        case Sprite::CappedStep1: DrawRaider(pen, 1, false, true); break;
        case Sprite::CappedEating: DrawRaider(pen, 0, true, true); break;
        case Sprite::Shot: DrawShot(pen); break;
        case Sprite::SunTrail: DrawSunTrail(pen); break;
        default: break;
    }
}

Canvas SpritePicture(Sprite sprite, ArtHand hand) {
    const Size size = SpriteSize(sprite);
    // Magenta marks the pixels a sprite leaves unpainted, such as a sun's corners. No sprite
    // should use that colour itself, or its pixels could not be told from the background.
    Canvas canvas(size.width, size.height, MakeColour(255, 0, 255));
    DrawSprite(Pen(canvas, Point{0, 0}, hand), sprite);
    return canvas;
}

Point CellCentre(Point lawnAnchor, int32_t column, int32_t row) {
    // Half a cell is a whole number of pixels, cut off when the cell's size is odd. Column and row
    // count from 0 and are not checked, so values beyond the lawn give points outside it.
    return Point{lawnAnchor.x + kLawnLeft + column * kCellWidth + kCellWidth / 2,
                 lawnAnchor.y + kLawnTop + row * kCellHeight + kCellHeight / 2};
}

Point PatchSpot(int32_t spot) {
    // These are signed steps, negative to the left and upwards; spot 0 and every number without a
    // case share the last one.
    switch (spot) {
        case 1: return Point{-17, 3};
        case 2: return Point{6, -12};
        default: return Point{-5, -5};
    }
}

}  // namespace vardel::practice
