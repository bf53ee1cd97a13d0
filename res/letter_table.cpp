#include "res/letter_table.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace vardel {
namespace {

// The digits as drawn, nine rows each ('#' ink). Every letter of the table is one of these
// made wider by repeating one column and taller by repeating some rows, which keeps each
// row's runs (and so the table's length) while giving every cut its own picture.
struct Master {
    char character;
    int32_t widenColumn;                 // the column repeated to widen
    std::array<int32_t, 4> tallerRows;   // rows repeated, in this order, to add rows
    std::array<const char*, 9> rows;
};
constexpr Master kMasters[] = {
    {'0', 2, {4, 4, 3, 5}, {".###.", "##.##", "#...#", "#...#", "#...#", "#...#", "#...#", "##.##", ".###."}},
    {'1', 3, {4, 3, 5, 6}, {"..#.", ".##.", "#.#.", "..#.", "..#.", "..#.", "..#.", "..#.", "####"}},
    {'2', 2, {1, 1, 7, 7}, {".###.", "#...#", "....#", "...##", "..##.", ".##..", "##...", "#....", "#####"}},
    {'3', 2, {1, 5, 2, 6}, {"####.", "....#", "....#", "..##.", "....#", "....#", "....#", "#...#", ".###."}},
    {'4', 4, {5, 6, 7, 3}, {"...#.", "..##.", ".#.#.", "#..#.", "#..#.", "#####", "...#.", "...#.", "...#."}},
    {'5', 2, {2, 5, 6, 1}, {"#####", "#....", "#....", "####.", "....#", "....#", "....#", "#...#", ".###."}},
    {'6', 2, {5, 6, 2, 4}, {"..##.", ".#...", "#....", "####.", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'7', 0, {6, 2, 4, 1}, {"#####", "....#", "...#.", "...#.", "..#..", "..#..", ".#...", ".#...", ".#..."}},
    {'8', 2, {1, 5, 2, 6}, {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'9', 2, {2, 3, 6, 5}, {".###.", "#...#", "#...#", "#...#", ".####", "....#", "....#", "...#.", ".##.."}},
};

// Two letters are drawn as they stand: the first 7 of the table and the plus sign.
constexpr std::array<const char*, 13> kFirstSeven = {
    ".#######.", ".#######.", ".......#.", "......#..", ".....##..", ".....#...", ".....#...",
    "....#....", "....#....", "....#....", "...#.....", "...#.....", "...#.....",
};
constexpr std::array<const char*, 9> kPlus = {
    "....##....", "....##....", "....##....", ".########.", ".########.", ".########.",
    "....##....", "....##....", "....##....",
};

// A letter of the table: its character, rows, and ink width (without the blank sides);
// height 0 marks the two letters drawn as they stand.
struct LetterSpec {
    char character;
    int32_t height;
    int32_t inkWidth;
};
constexpr LetterSpec kLetters[kLetterCount] = {
    // Entries 1-10: tall digits (13 rows; the 1 has 12).
    {'7', 0, 0}, {'1', 12, 4}, {'0', 13, 6}, {'5', 13, 5}, {'3', 13, 6}, {'8', 13, 6}, {'6', 13, 6}, {'2', 13, 7},
    {'4', 13, 8}, {'9', 13, 6},
    // Entries 11-23: tall digits, second cut.
    {'5', 13, 6}, {'1', 13, 5}, {'1', 13, 6}, {'2', 13, 6}, {'6', 13, 7}, {'3', 13, 5}, {'5', 13, 7}, {'7', 13, 6},
    {'1', 13, 7}, {'9', 13, 7}, {'8', 13, 7}, {'0', 13, 8}, {'4', 13, 6},
    // Entries 24-35: small digits (9 rows).
    {'7', 9, 5}, {'5', 9, 5}, {'9', 9, 5}, {'1', 9, 4}, {'6', 9, 5}, {'3', 9, 5}, {'8', 9, 5}, {'0', 9, 6},
    {'4', 9, 5}, {'6', 9, 6}, {'4', 9, 6}, {'2', 9, 5},
    // Entries 36-47: medium digits (10 rows).
    {'7', 10, 6}, {'0', 10, 5}, {'1', 10, 4}, {'1', 10, 5}, {'2', 10, 6}, {'9', 10, 5}, {'8', 10, 6}, {'9', 10, 6},
    {'4', 10, 5}, {'3', 10, 6}, {'6', 10, 5}, {'5', 10, 5},
    // Entry 48: the plus sign.
    {'+', 0, 0},
    // Entries 49-55: wide tall digits (13 rows, 10 columns); entry 49 repeats entry 22.
    {'0', 13, 8}, {'3', 13, 8}, {'5', 13, 8}, {'6', 13, 8}, {'7', 13, 8}, {'8', 13, 8}, {'9', 13, 8},
};

// A letter's picture with its blank sides: up to 13 rows of up to 10 columns.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::array<std::array<char, 10>, 13> cells{};
};

template <size_t N>
constexpr Picture AsDrawn(const std::array<const char*, N>& rows) {
    Picture p;
    p.height = static_cast<int32_t>(N);
    p.width = static_cast<int32_t>(std::string_view(rows[0]).size());
    for (size_t y = 0; y < N; ++y)
        for (size_t x = 0; x < static_cast<size_t>(p.width); ++x) p.cells[y][x] = rows[y][x];
    return p;
}

constexpr Picture Draw(const LetterSpec& spec) {
    if (spec.height == 0) return spec.character == '+' ? AsDrawn(kPlus) : AsDrawn(kFirstSeven);
    const Master* master = nullptr;
    for (const Master& m : kMasters)
        if (m.character == spec.character) master = &m;
    // The master widened, one repeated column at a time, into rows 0..8.
    std::array<std::array<char, 10>, 13> ink{};
    const auto masterWidth = static_cast<int32_t>(std::string_view(master->rows[0]).size());
    for (size_t y = 0; y < 9; ++y) {
        int32_t out = 0;
        for (int32_t x = 0; x < masterWidth; ++x) {
            const int32_t copies = x == master->widenColumn ? 1 + spec.inkWidth - masterWidth : 1;
            for (int32_t c = 0; c < copies; ++c) ink[y][static_cast<size_t>(out++)] = master->rows[y][x];
        }
    }
    // Rows repeated, the lowest first so that the others keep their places.
    std::array<int32_t, 4> repeat = master->tallerRows;
    const int32_t extra = spec.height - 9;
    for (int32_t i = 0; i < extra; ++i)
        for (int32_t j = i + 1; j < extra; ++j)
            if (repeat[static_cast<size_t>(j)] > repeat[static_cast<size_t>(i)]) std::swap(repeat[static_cast<size_t>(i)], repeat[static_cast<size_t>(j)]);
    int32_t height = 9;
    for (int32_t i = 0; i < extra; ++i) {
        const auto row = static_cast<size_t>(repeat[static_cast<size_t>(i)]);
        for (size_t y = static_cast<size_t>(height); y > row; --y) ink[y] = ink[y - 1];
        ++height;
    }
    Picture p;
    p.height = height;
    p.width = spec.inkWidth + 2;
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        p.cells[y][0] = '.';
        for (size_t x = 0; x < static_cast<size_t>(spec.inkWidth); ++x) p.cells[y][x + 1] = ink[y][x];
        p.cells[y][static_cast<size_t>(spec.inkWidth) + 1] = '.';
    }
    return p;
}

constexpr int32_t CodeOf(char c) {
    if (c == '0') return -9999;
    if (c >= '1' && c <= '9') return -(c - '0');
    return -static_cast<int32_t>(c);
}

constexpr std::array<int32_t, kLetterTableSize> Encode() {
    std::array<int32_t, kLetterTableSize> table{};
    size_t at = 0;
    // A letter that overflows the table makes this write fail at compile time.
    auto put = [&](int32_t value) { table.at(at++) = value; };
    put(kLetterFontId);
    put(kLetterThreshold);
    put(0);
    for (const LetterSpec& letter : kLetters) {
        const Picture picture = Draw(letter);
        for (size_t y = 0; y < static_cast<size_t>(picture.height); ++y) {
            const auto& row = picture.cells[y];
            size_t i = 0;
            const auto width = static_cast<size_t>(picture.width);
            while (i < width) {
                size_t j = i;
                while (j < width && row[j] == row[i]) ++j;
                put(static_cast<int32_t>(j - i));
                i = j;
            }
            put(0);
        }
        put(CodeOf(letter.character));
    }
    put(kLetterSectionEnd);
    if (at != table.size()) throw "the letter pictures do not fill the table exactly";
    return table;
}

}  // namespace

constexpr std::array<int32_t, kLetterTableSize> kEncoded = Encode();
const std::array<int32_t, kLetterTableSize> LetterTable = kEncoded;

std::vector<LetterGlyph> DecodeLetterTable() {
    std::vector<LetterGlyph> letters;
    size_t at = 3;
    while (at < LetterTable.size() && LetterTable[at] != kLetterSectionEnd) {
        LetterGlyph glyph;
        std::vector<uint8_t> row;
        bool ink = false;
        for (; LetterTable[at] >= 0; ++at) {
            const int32_t run = LetterTable[at];
            if (run == 0) {
                glyph.width = static_cast<int32_t>(row.size());
                glyph.ink.insert(glyph.ink.end(), row.begin(), row.end());
                ++glyph.height;
                row.clear();
                ink = false;
                continue;
            }
            row.insert(row.end(), static_cast<size_t>(run), ink ? 1 : 0);
            ink = !ink;
        }
        glyph.character = LetterCodeCharacter(LetterTable[at++]);
        letters.push_back(std::move(glyph));
    }
    return letters;
}

}  // namespace vardel
