/*
 * Derives a hand's choices from its seed by hashing, with no stored state, so the same question
 * gets the same answer in whatever order it is asked. Tint builds its channel shifts from several
 * picks, and the default hand passes colours and salts through unchanged.
 */
#include "practice/art_hand.h"

#include <algorithm>

#include "practice/canvas.h"

namespace vardel::practice {
namespace {

constexpr int kLeastShift = 36;
constexpr int kShiftSpread = 17;
constexpr int kWeakShift = 16;

}  // namespace

uint32_t ArtHand::Salt(uint32_t salt) const {
    return IsDefault() ? salt : Hash(static_cast<int32_t>(seed), static_cast<int32_t>(salt), 0x4A4Du);
}

// `n` is the divisor, so it must be at least 1.
int32_t ArtHand::Pick(HandChoice what, int32_t n) const {
    return static_cast<int32_t>(Hash(static_cast<int32_t>(seed), static_cast<int32_t>(what), 0x9A1Du) % static_cast<uint32_t>(n));
}

ColourRef ArtHand::Tint(ColourRef c) const {
    if (IsDefault()) return c;
    constexpr HandChoice kWeak[] = {HandChoice::TintRed, HandChoice::TintGreen, HandChoice::TintBlue};
    const int strong = Pick(HandChoice::TintChannel, 3);
    int parts[3] = {RedOf(c), GreenOf(c), BlueOf(c)};
    for (int channel = 0; channel < 3; ++channel) {
        int& v = parts[channel];
        // With a strong amount of 52, 127 becomes 179 and 128 becomes 76. A weak amount can pass
        // the end: 5 with -16 gives -11, clamped to 0.
        const int amount = channel == strong ? kLeastShift + Pick(HandChoice::TintAmount, kShiftSpread)
                                             : Pick(kWeak[channel], 2 * kWeakShift + 1) - kWeakShift;
        v = std::clamp(v < 128 ? v + amount : v - amount, 0, 255);
    }
    return Rgb(parts[0], parts[1], parts[2]);
}

}  // namespace vardel::practice
