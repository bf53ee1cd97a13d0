#pragma once
// TextRecog: the small character reader for the numbers of the end-of-game screen. A
// region is reduced to ink and background, cut into letters at blank columns, and each
// letter compared with the letters of a run-length table (res/letter_table.h).
// UI thread only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "image/cx_image.h"

namespace vardel {

class TextRecog {
public:
    // `table`: sections of letters as in LetterTable; it must outlive the reader.
    TextRecog(const Platform& platform, std::span<const int32_t> table);
    virtual ~TextRecog() = default;

    void SetSource(WindowHandle captureWindow, int32_t font);
    // Reads the letters in the inclusive rectangle of the source window; '.' for a letter
    // that no table letter matches well enough.
    std::string ReadText(const Rect& rect, ColourRef ink, ColourRef background, int tolerance);
    // The best table letter's character for a two-colour letter picture, or '.'.
    char ClassifyLetter(const CxImage& letter, ColourRef background) const;

    // The last blank column before the first ink column after a blank one, from `start`
    // on; -1 when there is none.
    static int32_t FindLetterStart(const CxImage& bitmap, int32_t width, int32_t height, int32_t start, ColourRef ink);
    // The first blank column at or after `start`; -1 when there is none.
    static int32_t FindLetterEnd(const CxImage& bitmap, int32_t width, int32_t height, int32_t start, ColourRef ink);
    // The digits of the text as a number, other characters skipped, negated when the text
    // starts with '-'. Stops growing at the largest 32-bit value.
    static int32_t ToNumber(std::string_view text);

    // The letters ReadText cuts from a grabbed region: two-colour pictures (exactly `ink`
    // and `background`), each with a blank column on either side and trimmed to the rows
    // that hold ink.
    static std::vector<CxImage> CutLetters(const CxImage& region, ColourRef ink, ColourRef background, int tolerance);
    // One of those letters as the letter table writes it: its rows from the top, each a
    // list of runs (blank, ink, ..., blank) closed by 0; without the letter's code.
    static std::vector<int32_t> LetterRuns(const CxImage& letter, ColourRef background);

private:
    // One letter as ink flags, rows from the top, each row as long as the run list said.
    struct Letter {
        char character = '.';
        std::vector<std::vector<bool>> rows;
        int64_t ink = 0;
    };
    struct Section {
        int32_t threshold = 0;
        std::vector<Letter> letters;
    };
    static Section ParseSection(std::span<const int32_t> table, int32_t font);
    static int Score(const Letter& sample, const Letter& candidate);

    const Platform& platform_;
    std::span<const int32_t> table_;
    WindowHandle captureWindow_{};
    int32_t font_ = 0;
    Section section_;
};

}  // namespace vardel
