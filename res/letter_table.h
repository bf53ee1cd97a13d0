#pragma once
// The text reader's built-in letter table: one section of 55 letters (the game's digits
// in four cuts and a plus sign), each encoded as run lengths row by row.
//
// Layout: font id 2001, threshold 75 (percent), a reserved 0; then each letter's rows
// from top to bottom, each row a list of positive run lengths that alternate blank, ink,
// blank, ... (always starting and ending with a blank run) closed by 0; after the last
// row the letter's code (-9999 for '0', -1..-9 for '1'..'9', -n for character n); the
// end marker 2000 last. Every letter carries one blank column on each side.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vardel {

inline constexpr int32_t kLetterFontId = 2001;
inline constexpr int32_t kLetterThreshold = 75;
inline constexpr int32_t kLetterSectionEnd = 2000;
inline constexpr int32_t kLetterTableSize = 2953;
inline constexpr int32_t kLetterCount = 55;

extern const std::array<int32_t, kLetterTableSize> LetterTable;

// The letters a reader compares with: `letters` (a set's learnt table), or the built-in
// table when it is empty.
inline std::span<const int32_t> LettersOrBuiltIn(std::span<const int32_t> letters) {
    return letters.empty() ? std::span<const int32_t>(LetterTable) : letters;
}

// The character a letter code stands for.
constexpr char LetterCodeCharacter(int32_t code) {
    if (code == -9999) return '0';
    if (code >= -9 && code <= -1) return static_cast<char>('0' - code);
    return static_cast<char>(-code);
}

// One letter of the table as a picture: `ink` holds width x height flags, row by row
// from the top; column 0 and column width - 1 are blank.
struct LetterGlyph {
    char character = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> ink;
    bool Ink(int32_t x, int32_t y) const { return ink[static_cast<size_t>(y * width + x)] != 0; }
};

// The letters of the section, in table order, decoded from LetterTable.
std::vector<LetterGlyph> DecodeLetterTable();

}  // namespace vardel
