#pragma once
// The hand that draws the practice game's art. Seed 0 is the game's own look; any other
// seed draws it as a new release of a game might: every texture with another grain and
// colour, the plants shifted, recoloured and speckled, the suns with another glow, the
// buttons' bodies, frames and tablets in other colours, the end panels' digits in another
// cut. What no hand changes: where everything is and how large, and the colours the
// assistant counts or keys on (the end strips, the notice's strips, the yellow bar, the
// tags, the award, the sun glyph, the seed panel's ornament, the title badge, the note
// card's corner, the home icon, the number boxes and their white ink).

#include <cstdint>

#include "image/types.h"

namespace vardel::practice {

// What a hand picks for itself; each choice is fixed for a hand.
enum class HandChoice : uint32_t {
    TintChannel, TintAmount, TintRed, TintGreen, TintBlue,  // its colours
    PlantShiftX, PlantShiftY,                                // where its plants stand
    SunRing, SunGlint,                                       // its suns' glow
    DigitCut,                                                // its end-panel digits
};

struct ArtHand {
    uint32_t seed = 0;

    bool IsDefault() const { return seed == 0; }
    // A texture's pattern picker as this hand draws it (the default hand: `salt` itself).
    uint32_t Salt(uint32_t salt) const;
    // `c` in this hand's colours: one channel moved by 36 to 52 toward the middle (so it
    // never clips), the other two by up to 16. A piece of the default art shows at least
    // 36 away in that channel, beyond every tolerance a reference bitmap is searched with.
    ColourRef Tint(ColourRef c) const;
    // This hand's choice among `n` (0 .. n - 1).
    int32_t Pick(HandChoice what, int32_t n) const;

    bool operator==(const ArtHand&) const = default;
};

}  // namespace vardel::practice
