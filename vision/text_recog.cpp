/*
 * Turns a grab of a window into text by matching ink shapes against letters unpacked from a
 * run-length table. SetSource has to come first: it stores the window and parses one font's
 * section, and until that section has letters every picture reads as '.'. ReadText then grabs the
 * rectangle, CutLetters splits it into pictures, and ClassifyLetter scores each one against the
 * parsed section. LetterRuns goes the other way, from a cut picture to table entries.
 */
#include "vision/text_recog.h"

#include <algorithm>
#include <limits>

#include "res/letter_table.h"
#include "vision/capture.h"
#include "image/image_view.h"
#include "vision/matching.h"

namespace vardel {
namespace {

bool IsInk(const CxImage& bitmap, int32_t x, int32_t y, ColourRef ink) {
    // The match is exact, so the bitmap must already be binarised to the same ink value; colour
    // tolerance is used up before this point.
    return ToColourRef(TopDownPixel(bitmap, x, y)) == ink;
}

bool ColumnHasInk(const CxImage& bitmap, int32_t column, int32_t height, ColourRef ink) {
    for (int32_t y = 0; y < height; ++y) {
        if (IsInk(bitmap, column, y, ink)) return true;
    }
    return false;
}

}  // namespace

TextRecog::TextRecog(const Platform& platform, std::span<const int32_t> table) : platform_(platform), table_(table) {}

void TextRecog::SetSource(WindowHandle captureWindow, int32_t font) {
    captureWindow_ = captureWindow;
    // Parsing is skipped while the font stays the same. The empty check makes the first call parse
    // even for font 0, the initial value, and makes a font that gave no letters be looked up again
    // on each call.
    if (font != font_ || section_.letters.empty()) section_ = ParseSection(table_, font);
    font_ = font;
}

TextRecog::Section TextRecog::ParseSection(std::span<const int32_t> table, int32_t font) {
    Section section;
    // Both bounds start at the table's size, which also means "not found": an unknown font gives
    // no letters and threshold 0, and a section without an end mark runs to the end of the table.
    size_t start = table.size();
    size_t end = table.size();
    for (size_t i = 0; i < table.size(); ++i) {
        if (start == table.size() && table[i] == font && i + 3 <= table.size()) {
            // Letter data begins three entries after the match: the font, the threshold, and one
            // entry that is not read here.
            start = i + 3;
            section.threshold = i + 1 < table.size() ? table[i + 1] : 0;
        } else if (start != table.size() && i >= start && table[i] == kLetterSectionEnd) {
            end = i;
            break;
        }
    }
    Letter letter;
    std::vector<bool> row;
    bool inkRun = false;
    for (size_t i = start; i < end; ++i) {
        const int32_t entry = table[i];
        if (entry > 0) {
            // Runs alternate, starting with blank: 2, 3, 1, 0 becomes two blank, three ink and one
            // blank pixel, adding 3 to the ink count.
            row.insert(row.end(), static_cast<size_t>(entry), inkRun);
            letter.ink += inkRun ? entry : 0;
            inkRun = !inkRun;
        } else if (entry == 0) {
            letter.rows.push_back(std::move(row));
            row.clear();
            inkRun = false;
        } else {
            // A negative entry completes the letter. Its last row must already be closed by 0,
            // because only closed rows are in the letter.
            letter.character = LetterCodeCharacter(entry);
            section.letters.push_back(std::move(letter));
            letter = Letter{};
        }
    }
    return section;
}

int TextRecog::Score(const Letter& sample, const Letter& candidate) {
    // Aligned at their top-left corners: ink in both, over the rows and columns both have.
    int64_t both = 0;
    const size_t rows = std::min(sample.rows.size(), candidate.rows.size());
    for (size_t y = 0; y < rows; ++y) {
        const size_t columns = std::min(sample.rows[y].size(), candidate.rows[y].size());
        for (size_t x = 0; x < columns; ++x) both += (sample.rows[y][x] && candidate.rows[y][x]) ? 1 : 0;
    }
    // Dividing by the larger ink count lowers the score for missing and surplus ink alike: 15
    // shared pixels with counts of 15 and 20 give 75. The result is cut to a whole number from 0
    // to 100.
    const int64_t most = std::max(sample.ink, candidate.ink);
    if (most == 0) return 0;
    return static_cast<int>(static_cast<double>(both) / static_cast<double>(most) * 100.0);
}

char TextRecog::ClassifyLetter(const CxImage& letter, ColourRef background) const {
    Letter sample;
    const auto width = static_cast<int32_t>(letter.Width());
    const auto height = static_cast<int32_t>(letter.Height());
    for (int32_t y = 0; y < height; ++y) {
        std::vector<bool> row(static_cast<size_t>(width));
        for (int32_t x = 0; x < width; ++x) {
            const bool ink = ToColourRef(TopDownPixel(letter, x, y)) != background;
            row[static_cast<size_t>(x)] = ink;
            sample.ink += ink ? 1 : 0;
        }
        sample.rows.push_back(std::move(row));
    }
    char best = '.';
    // Starting at 0 with a strict comparison means a letter sharing no ink can't win, even when
    // the threshold is 0.
    int bestScore = 0;
    for (const Letter& candidate : section_.letters) {
        const int score = Score(sample, candidate);
        // Ties keep the earlier letter of the table.
        if (score >= section_.threshold && score > bestScore) {
            bestScore = score;
            best = candidate.character;
        }
    }
    return best;
}

int32_t TextRecog::FindLetterStart(const CxImage& bitmap, int32_t width, int32_t height, int32_t start, ColourRef ink) {
    // Ink that touches the starting column is passed over until a blank column appears, so a
    // letter cut off by the left edge is not reported.
    bool blankSeen = false;
    for (int32_t column = std::max(start, 0); column < width; ++column) {
        if (!ColumnHasInk(bitmap, column, height, ink)) {
            blankSeen = true;
        } else if (blankSeen) {
            return column - 1;
        }
    }
    return -1;
}

int32_t TextRecog::FindLetterEnd(const CxImage& bitmap, int32_t width, int32_t height, int32_t start, ColourRef ink) {
    for (int32_t column = std::max(start, 0); column < width; ++column) {
        if (!ColumnHasInk(bitmap, column, height, ink)) return column;
    }
    return -1;
}

int32_t TextRecog::ToNumber(std::string_view text) {
    int64_t value = 0;
    for (char c : text) {
        // Clamping at every digit keeps the 64-bit product from overflowing on long input. Skipped
        // characters leave no gap, so "12.4" gives 124; text without digits gives 0.
        if (c >= '0' && c <= '9') value = std::min<int64_t>(value * 10 + (c - '0'), std::numeric_limits<int32_t>::max());
    }
    if (!text.empty() && text.front() == '-') value = -value;
    return static_cast<int32_t>(value);
}

std::vector<CxImage> TextRecog::CutLetters(const CxImage& region, ColourRef ink, ColourRef background, int tolerance) {
    std::vector<CxImage> letters;
    CxImage twoColour;
    BinariseByColour(region, ink, background, tolerance, twoColour);
    const auto width = static_cast<int32_t>(twoColour.Width());
    const auto height = static_cast<int32_t>(twoColour.Height());

    for (int32_t x = 0;;) {
        const int32_t start = FindLetterStart(twoColour, width, height, x, ink);
        // The search begins at start + 1, the first ink column, since start itself is blank and
        // would end the letter at once.
        const int32_t end = FindLetterEnd(twoColour, width, height, start + 1, ink);
        // A letter that runs into the right edge has no closing blank column and is dropped.
        if (start == -1 || end == -1) break;
        // The rows that hold ink; the region's last row is never a letter's bottom.
        Point top;
        Point bottom;
        FindColourPixel(twoColour, ink, Rect{start, 0, end, height - 1}, 1, 0, false, top);
        FindColourPixel(twoColour, ink, Rect{start, 0, end, height - 1}, 1, 1, false, bottom);
        letters.push_back(CropBitmap(twoColour, Rect{start, top.y, end, bottom.y}));
        // Resuming on the closing blank column lets it also open the next letter. With ink in
        // columns 5 to 7, start is 4 and end is 8, and a letter beginning at column 9 is still
        // found.
        x = end;
    }
    return letters;
}

std::vector<int32_t> TextRecog::LetterRuns(const CxImage& letter, ColourRef background) {
    std::vector<int32_t> runs;
    const auto width = static_cast<int32_t>(letter.Width());
    const auto height = static_cast<int32_t>(letter.Height());
    for (int32_t y = 0; y < height; ++y) {
        // Each row must begin with a blank pixel, as cut letters do. Ink in the first column would
        // write a run of length 0, which ParseSection takes as the end of the row.
        bool inkRun = false;
        int32_t length = 0;
        for (int32_t x = 0; x < width; ++x) {
            const bool ink = ToColourRef(TopDownPixel(letter, x, y)) != background;
            if (ink != inkRun) {
                runs.push_back(length);
                inkRun = ink;
                length = 0;
            }
            ++length;
        }
        runs.push_back(length);
        runs.push_back(0);
    }
    return runs;
}

std::string TextRecog::ReadText(const Rect& rect, ColourRef ink, ColourRef background, int tolerance) {
    std::string text;
    const CxImage grab = GrabRegion(platform_, captureWindow_, rect);
    if (grab.IsEmpty()) return text;
    // Each picture adds exactly one character, so wide gaps produce no spaces.
    for (const CxImage& letter : CutLetters(grab, ink, background, tolerance)) text += ClassifyLetter(letter, background);
    return text;
}

}  // namespace vardel
