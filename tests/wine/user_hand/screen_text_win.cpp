/*
 * Finds a text on the screen by drawing it in the menu font and sliding its ink over a capture of
 * the area. Both pictures go through InkOfDrawing, which reduces them to dark or light pixels by
 * one threshold, so text colour and smoothing matter little. InkOfText trims the drawn word to its
 * ink, and FindMenuText then keeps the position with the fewest differing pixels, provided they
 * stay within the allowed share.
 */
#include "screen_text_win.h"

#include <algorithm>
#include <vector>

#include "platform/win32/gdi_handles_win.h"

namespace vardel::user_hand {
namespace {

using win32::GdiBitmap;
using win32::GdiFont;
using win32::MemoryDc;
using win32::SelectedObject;
using win32::WindowDc;

// Pixels darker than this (by the sum of the three channels) are ink.
constexpr int kInkBelow = 3 * 128;
// At most this share of a text's box may differ from the screen (a mnemonic's underline,
// a highlight's edge).
constexpr double kMismatchShare = 0.04;

// Which pixels of a picture are ink, row by row.
struct InkMap {
    LONG width = 0;
    LONG height = 0;
    std::vector<bool> ink;
    bool At(LONG x, LONG y) const { return ink[static_cast<size_t>(y * width + x)]; }
};

// Runs `draw` on a memory context holding a white 32-bit top-down picture of w x h and
// returns its ink.
template <typename Draw>
InkMap InkOfDrawing(LONG w, LONG h, Draw draw) {
    InkMap map{w, h, {}};
    const WindowDc screen(nullptr);
    const MemoryDc memory(screen.get());
    BITMAPINFO info{};
    // The negative height stores the top row first, and 32-bit pixels need no row padding, so
    // pixel i is simply column i % w of row i / w.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const GdiBitmap picture{CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0)};
    if (!memory || !picture || !bits) return map;
    {
        const SelectedObject selected(memory.get(), picture.get());
        const RECT all{0, 0, w, h};
        FillRect(memory.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        draw(memory.get(), screen.get());
        // GDI may batch its calls; the flush makes the drawing reach the bitmap's memory before
        // the loop below reads it directly.
        GdiFlush();
    }
    const auto* pixels = static_cast<const RGBQUAD*>(bits);
    for (LONG i = 0; i < w * h; ++i) {
        // A grey of 127 sums to 381 and is ink; one of 128 sums to 384 and is not.
        map.ink.push_back(pixels[i].rgbRed + pixels[i].rgbGreen + pixels[i].rgbBlue < kInkBelow);
    }
    return map;
}

// The text's ink cut to its bounding box.
InkMap InkOfText(const std::wstring& text) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return {};
    const GdiFont font{CreateFontIndirectW(&metrics.lfMenuFont)};
    if (!font) return {};
    // DT_NOPREFIX draws an '&' as a character, so callers pass the text as it appears in the menu,
    // without mnemonic marks.
    constexpr UINT kFormat = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;
    RECT box{0, 0, 0, 0};
    {
        const WindowDc screen(nullptr);
        const SelectedObject selected(screen.get(), font.get());
        // With DT_CALCRECT this only measures: `box` grows to the text's size and nothing is drawn
        // on the screen.
        DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &box, kFormat | DT_CALCRECT);
    }
    if (box.right <= 0 || box.bottom <= 0) return {};
    const InkMap whole = InkOfDrawing(box.right, box.bottom, [&](HDC dc, HDC) {
        const SelectedObject selected(dc, font.get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        RECT at = box;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &at, kFormat);
    });
    // The bounds start inside out, so the first ink pixel sets all four. A text without ink, such
    // as a space, leaves `right` at -1 and gives an empty map, which FindMenuText reports as not
    // found.
    LONG left = whole.width, top = whole.height, right = -1, bottom = -1;
    for (LONG y = 0; y < whole.height; ++y) {
        for (LONG x = 0; x < whole.width; ++x) {
            if (!whole.At(x, y)) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    InkMap cut{right - left + 1, bottom - top + 1, {}};
    for (LONG y = top; y <= bottom; ++y)
        for (LONG x = left; x <= right; ++x) cut.ink.push_back(whole.At(x, y));
    return cut;
}

}  // namespace

std::optional<RECT> FindMenuText(const RECT& area, const std::wstring& text) {
    const InkMap word = InkOfText(text);
    const LONG w = area.right - area.left, h = area.bottom - area.top;
    if (word.ink.empty() || w < word.width || h < word.height) return std::nullopt;
    // The area is captured once, so all positions are compared with the same moment of the screen.
    const InkMap screen = InkOfDrawing(w, h, [&](HDC dc, HDC screenDc) {
        BitBlt(dc, 0, 0, w, h, screenDc, area.left, area.top, SRCCOPY);
    });
    // A word of 40 x 10 pixels may differ in 16 of its 400.
    const auto allowed = static_cast<long>(kMismatchShare * static_cast<double>(word.width * word.height));
    // Starting one above the limit lets the loops drop a position as soon as it cannot be accepted
    // or cannot beat the best so far. On a tie the first one in row order stays.
    long best = allowed + 1;
    POINT bestAt{};
    for (LONG oy = 0; oy + word.height <= h; ++oy) {
        for (LONG ox = 0; ox + word.width <= w; ++ox) {
            long mismatches = 0;
            for (LONG y = 0; y < word.height && mismatches < best; ++y)
                for (LONG x = 0; x < word.width && mismatches < best; ++x)
                    mismatches += word.At(x, y) != screen.At(ox + x, oy + y) ? 1 : 0;
            if (mismatches < best) {
                best = mismatches;
                bestAt = POINT{ox, oy};
            }
        }
    }
    if (best > allowed) return std::nullopt;
    return RECT{area.left + bestAt.x, area.top + bestAt.y, area.left + bestAt.x + word.width,
                area.top + bestAt.y + word.height};
}

}  // namespace vardel::user_hand
