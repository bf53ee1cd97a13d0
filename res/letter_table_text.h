#pragma once
// A letter table as a text file (letters.txt, beside a set of reference bitmaps): the
// table's integers in decimal, separated by commas, spaces or line ends; '#' starts a
// comment that runs to the line's end. One section, laid out as LetterTable is.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vardel {

// The largest letters.txt read: far more than a table of a few hundred letters needs.
inline constexpr size_t kLetterFileMaxBytes = 1 << 20;

// What is wrong with a table as the reader would take it, in the user's words; nothing for
// a sound one: one section of font kLetterFontId with a threshold of 1 to 100, at least one
// letter, every letter's rows of positive runs starting and ending blank and all of one
// length, each letter closed by a code of a digit or a character, the end marker last.
std::optional<std::string> LetterTableProblem(std::span<const int32_t> table);

// The table a text holds, or nothing with `problem` saying why.
std::optional<std::vector<int32_t>> ParseLetterTableText(std::string_view text, std::string& problem);
// The table as text: the header on a line, each letter on a line with its character in a
// comment, the end marker.
std::string FormatLetterTableText(std::span<const int32_t> table);

}  // namespace vardel
