/*
 * Draws the search zones and near misses onto a copy of the capture, leaving the capture itself
 * unchanged. Coordinates are counted from the top-left corner throughout, and Plot alone turns
 * them into the image's bottom-up rows. Frames and digits may run past the edges because Plot
 * ignores such pixels. Later drawing covers earlier, so zones come first and near misses on top.
 */
#include "app/diagnostics_overlay.h"

#include <algorithm>
#include <string>

#include "locate/game_area.h"
#include "res/letter_table.h"

namespace vardel {
namespace {

struct FamilyLook {
    int32_t kind;
    ColourRef colour;
    const char* name;
};

// Colour and name sit in one row so that the overlay and the name written to seen.json stay in
// step: change them together.
constexpr FamilyLook kFamilyLooks[] = {
    {kLawnAnchor, MakeColour(0, 255, 0), "green"},          {kEndPanelAnchor, MakeColour(255, 0, 0), "red"},
    {kTitleAnchor, MakeColour(0, 160, 255), "blue"},        {kYellowBarAnchor, MakeColour(255, 255, 0), "yellow"},
    {kWoodButtonBAnchor, MakeColour(255, 128, 0), "orange"}, {kModeMenuAnchor, MakeColour(255, 0, 255), "magenta"},
    {kWoodButtonAAnchor, MakeColour(0, 255, 255), "cyan"},  {kTextStripAnchor, MakeColour(255, 255, 255), "white"},
    {kScatterAnchor, MakeColour(160, 96, 255), "violet"},
};

const FamilyLook* FindLook(int32_t kind) {
    const auto it = std::find_if(std::begin(kFamilyLooks), std::end(kFamilyLooks),
                                 [kind](const FamilyLook& look) { return look.kind == kind; });
    return it == std::end(kFamilyLooks) ? nullptr : it;
}

// Pixel (x, y) counted from the top; nothing outside the image.
void Plot(CxImage& image, int32_t x, int32_t y, ColourRef colour) {
    // Image rows count from the bottom: in an image 100 high, y 0 becomes row 99.
    image.SetPixelColour(x, static_cast<int32_t>(image.Height()) - 1 - y, colour);
}

// All four edges are inclusive, so the lines at `right` and `bottom` are part of the frame.
void Frame(CxImage& image, const Rect& r, ColourRef colour) {
    for (int32_t x = r.left; x <= r.right; ++x) Plot(image, x, r.top, colour), Plot(image, x, r.bottom, colour);
    for (int32_t y = r.top; y <= r.bottom; ++y) Plot(image, r.left, y, colour), Plot(image, r.right, y, colour);
}

// `digits` in the game's own digits (the text reader's letter table), on a black strip,
// with the text's bottom-left corner at `at`.
void Digits(CxImage& image, const std::vector<LetterGlyph>& glyphs, const std::string& digits, Point at,
            ColourRef colour) {
    std::vector<const LetterGlyph*> letters;
    int32_t width = 0, height = 0;
    for (char c : digits) {
        const auto it = std::find_if(glyphs.begin(), glyphs.end(), [c](const LetterGlyph& g) { return g.character == c; });
        // A character without a glyph is left out and takes no width.
        if (it == glyphs.end()) continue;
        letters.push_back(&*it);
        width += it->width;
        height = std::max(height, it->height);
    }
    // With `at.y` 50 and a height of 10, `top` is 39: the digits fill rows 39 to 48 and the strip
    // rows 38 to 50.
    const int32_t top = at.y - height - 1;
    for (int32_t y = top - 1; y <= at.y; ++y) {
        for (int32_t x = at.x - 1; x <= at.x + width; ++x) Plot(image, x, y, MakeColour(0, 0, 0));
    }
    int32_t left = at.x;
    for (const LetterGlyph* letter : letters) {
        for (int32_t y = 0; y < letter->height; ++y) {
            for (int32_t x = 0; x < letter->width; ++x) {
                // Shorter glyphs are shifted down to share the bottom row: one 8 high in a text 10
                // high starts two rows lower.
                if (letter->Ink(x, y)) Plot(image, left + x, top + height - letter->height + y, colour);
            }
        }
        left += letter->width;
    }
}

}  // namespace

ColourRef FamilyColour(int32_t kind) {
    const FamilyLook* look = FindLook(kind);
    // A kind missing from the table gets grey, matching the name FamilyColourName gives it.
    return look ? look->colour : MakeColour(128, 128, 128);
}

const char* FamilyColourName(int32_t kind) {
    const FamilyLook* look = FindLook(kind);
    return look ? look->name : "grey";
}

CxImage DrawOverlay(const CxImage& capture, const std::vector<OverlayZone>& zones,
                    const std::vector<AnchorNearMiss>& misses) {
    CxImage overlay = capture;
    if (overlay.IsEmpty()) return overlay;
    for (const OverlayZone& zone : zones) Frame(overlay, zone.rect, zone.colour);
    const std::vector<LetterGlyph> glyphs = DecodeLetterTable();
    for (const AnchorNearMiss& miss : misses) {
        const ColourRef colour = FamilyColour(miss.kind);
        // Two lines just outside the template's spot, which stays as captured.
        for (int32_t grow : {1, 2}) {
            Frame(overlay, Rect{miss.rect.left - grow, miss.rect.top - grow, miss.rect.right + grow, miss.rect.bottom + grow},
                  colour);
        }
        // For a spot whose top is 100, the frames lie on rows 99 and 98 and the strip ends on row
        // 96, leaving one captured row between them.
        Digits(overlay, glyphs, std::to_string(miss.differing), Point{miss.rect.left - 2, miss.rect.top - 4}, colour);
    }
    return overlay;
}

}  // namespace vardel
