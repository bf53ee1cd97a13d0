/*
 * Converts a letter table between its number list and an editable text form, and checks that the
 * list is well formed. Parsing collects the numbers first and then runs the structural check on
 * the whole list, so a caller gets either a table that passed or a problem text. Formatting does
 * no check of its own and writes text that the parser reads back.
 */
#include "res/letter_table_text.h"

#include <charconv>

#include "res/letter_table.h"

namespace vardel {
namespace {

constexpr int32_t kLowestCode = -9999;

// Codes down to -126 cover the digits' short codes and negated ASCII characters, such as -43 for
// the plus sign.
bool IsLetterCode(int32_t code) { return code == kLowestCode || (code >= -126 && code <= -1); }

}  // namespace

// Returns nullopt for a well-formed table, else the first problem found, with letters counted from
// 1. The reserved third number is not checked.
std::optional<std::string> LetterTableProblem(std::span<const int32_t> table) {
    if (table.size() < 3 || table[0] != kLetterFontId) return "it does not start with the font " + std::to_string(kLetterFontId);
    if (table[1] < 1 || table[1] > 100) return "its threshold is not a percentage from 1 to 100";
    size_t at = 3;
    int letters = 0;
    while (at < table.size() && table[at] != kLetterSectionEnd) {
        const std::string where = "letter " + std::to_string(letters + 1);
        // -1 until the letter's first row sets the width; 64 bits keep a sum of large runs from
        // overflowing.
        int64_t width = -1;
        int rows = 0;
        while (at < table.size() && table[at] >= 0 && table[at] != kLetterSectionEnd) {
            int64_t length = 0;
            int runs = 0;
            for (; at < table.size() && table[at] > 0 && table[at] != kLetterSectionEnd; ++at, ++runs) length += table[at];
            if (at >= table.size() || table[at] != 0) return where + " has a row that is not closed by 0";
            // Runs alternate from blank, so an odd count ends blank: 1, 3, 1 is a row 5 wide. An
            // empty row has 0 runs and fails here too.
            if (runs % 2 == 0) return where + " has a row that does not start and end blank";
            if (width >= 0 && length != width) return where + " has rows of different lengths";
            width = length;
            ++rows;
            ++at;
        }
        if (rows == 0 || at >= table.size() || !IsLetterCode(table[at])) return where + " has no rows or no code";
        ++at;
        ++letters;
    }
    if (letters == 0) return "it holds no letter";
    // Fails both when the marker is missing and when numbers follow it.
    if (at + 1 != table.size()) return "it does not end with the end marker " + std::to_string(kLetterSectionEnd);
    return std::nullopt;
}

std::optional<std::vector<int32_t>> ParseLetterTableText(std::string_view text, std::string& problem) {
    if (text.size() > kLetterFileMaxBytes) {
        problem = "it is larger than " + std::to_string(kLetterFileMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::vector<int32_t> table;
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '#') {
            while (at < text.size() && text[at] != '\n') ++at;
        } else if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
        } else {
            int32_t value = 0;
            const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
            // Also refuses numbers beyond 32 bits and a leading plus sign.
            if (ec != std::errc{} || end == text.data() + at) {
                problem = "it holds something that is not a number";
                return std::nullopt;
            }
            table.push_back(value);
            at = static_cast<size_t>(end - text.data());
        }
    }
    if (auto wrong = LetterTableProblem(table)) {
        problem = *wrong;
        return std::nullopt;
    }
    return table;
}

// Needs at least the three header numbers. The last entry is not read: the end marker is written
// in its place.
std::string FormatLetterTableText(std::span<const int32_t> table) {
    std::string text = "# The number reader's letters: font, threshold, reserved; each letter's rows of runs,\n"
                       "# every row closed by 0, then its code; the end marker last.\n";
    text += std::to_string(table[0]) + ", " + std::to_string(table[1]) + ", " + std::to_string(table[2]) + "\n";
    std::string line;
    for (size_t at = 3; at + 1 < table.size(); ++at) {
        line += std::to_string(table[at]);
        // A negative number is a letter's code, so it ends the line; the character after # is
        // skipped on parsing.
        if (table[at] < 0) {
            text += line + "  # " + LetterCodeCharacter(table[at]) + "\n";
            line.clear();
        } else {
            line += ", ";
        }
    }
    return text + std::to_string(kLetterSectionEnd) + "\n";
}

}  // namespace vardel
