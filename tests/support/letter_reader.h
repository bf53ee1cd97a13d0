#pragma once
// A plain pixel-grid reading of letters against the letter table, for tests: scores a
// sample against every letter (ink in both at the same place over the larger ink total,
// aligned at the top-left corner) and cuts a two-colour strip into letters at blank
// columns the way the game's number readers do.

#include <string>
#include <vector>

#include "res/letter_table.h"
#include "tests/support/test_images.h"
#include "vision/cx_image.h"

namespace vardel::test {

inline int LetterScore(const LetterGlyph& sample, const LetterGlyph& known) {
    int both = 0, inkSample = 0, inkKnown = 0;
    for (int32_t y = 0; y < sample.height; ++y)
        for (int32_t x = 0; x < sample.width; ++x) inkSample += sample.Ink(x, y) ? 1 : 0;
    for (int32_t y = 0; y < known.height; ++y) {
        for (int32_t x = 0; x < known.width; ++x) {
            if (!known.Ink(x, y)) continue;
            ++inkKnown;
            if (y < sample.height && x < sample.width && sample.Ink(x, y)) ++both;
        }
    }
    const int larger = std::max(inkSample, inkKnown);
    return larger == 0 ? 0 : static_cast<int>(static_cast<double>(both) / larger * 100.0);
}

// Index of the best letter (the earliest of equal scores) at or above the threshold; -1
// when none reaches it.
inline int BestLetter(const LetterGlyph& sample, const std::vector<LetterGlyph>& letters) {
    int best = -1, bestScore = 0;
    for (size_t i = 0; i < letters.size(); ++i) {
        const int score = LetterScore(sample, letters[i]);
        if (score >= kLetterThreshold && score > bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

// Reads the ink of the inclusive rectangle of `page` (top-down coordinates): a pixel is
// ink when each channel lies within `tolerance` of `inkColour`. A letter starts after a
// blank column and ends at the next blank column; its rows are trimmed to its ink, the
// rectangle's last row never counting. Unknown letters read as '.'.
inline std::string ReadLetters(const CxImage& page, const Rect& r, ColourRef inkColour, int tolerance,
                               const std::vector<LetterGlyph>& letters) {
    const int32_t w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    auto near = [&](ColourRef c) {
        auto d = [](int a, int b) { return a > b ? a - b : b - a; };
        return d(RedOf(c), RedOf(inkColour)) <= tolerance && d(GreenOf(c), GreenOf(inkColour)) <= tolerance &&
               d(BlueOf(c), BlueOf(inkColour)) <= tolerance;
    };
    auto ink = [&](int32_t x, int32_t y) { return near(GetPixel(page, r.left + x, r.top + y)); };
    auto blankColumn = [&](int32_t x) {
        for (int32_t y = 0; y < h; ++y)
            if (ink(x, y)) return false;
        return true;
    };
    std::string text;
    int32_t x = 0;
    while (true) {
        while (x < w && !blankColumn(x)) ++x;
        while (x + 1 < w && blankColumn(x + 1)) ++x;
        if (x + 1 >= w) break;
        const int32_t start = x;
        int32_t end = start + 1;
        while (end < w && !blankColumn(end)) ++end;
        if (end >= w) break;
        int32_t top = -1, bottom = -1;
        for (int32_t y = 0; y < h - 1; ++y) {
            for (int32_t cx = start; cx < end; ++cx) {
                if (!ink(cx, y)) continue;
                if (top < 0) top = y;
                bottom = y;
            }
        }
        LetterGlyph sample;
        sample.width = end - start + 1;
        sample.height = top < 0 ? 0 : bottom - top + 1;
        for (int32_t y = 0; y < sample.height; ++y)
            for (int32_t cx = start; cx <= end; ++cx) sample.ink.push_back(ink(cx, top + y) ? 1 : 0);
        const int best = BestLetter(sample, letters);
        text += best < 0 ? '.' : letters[static_cast<size_t>(best)].character;
        x = end;
    }
    return text;
}

}  // namespace vardel::test
