#pragma once
// Value types shared by the core and the ports. No operating-system headers.

#include <compare>
#include <cstdint>

namespace vardel {

// A point in pixels. Which space (screen or window-relative) is stated where it is used.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// The marker of an absent point in records and moves.
inline constexpr Point kAbsentPoint{-1, -1};

struct Size {
    int32_t width = 0;
    int32_t height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

// (left, top, right, bottom), 32-bit signed. Rectangles handed to the recognisers are
// inclusive (right - left + 1 by bottom - top + 1 pixels); outer window rectangles are
// exclusive (right - left by bottom - top), as the window manager reports them.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr int32_t InclusiveWidth() const { return right - left + 1; }
    constexpr int32_t InclusiveHeight() const { return bottom - top + 1; }
    constexpr bool IsInclusiveEmpty() const { return right < left || bottom < top; }
    // The middle point, rounded towards the top left.
    constexpr Point Centre() const { return Point{(left + right) / 2, (top + bottom) / 2}; }
    // Whether `p` lies inside, the rectangle taken as exclusive.
    constexpr bool ContainsExclusive(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // The smallest rectangle that holds both (either kind, both of the same kind).
    constexpr Rect Union(const Rect& other) const {
        return Rect{left < other.left ? left : other.left, top < other.top ? top : other.top,
                    right > other.right ? right : other.right, bottom > other.bottom ? bottom : other.bottom};
    }
};

// Pixels an inch at a display scale of 100 per cent.
inline constexpr int kDefaultDpi = 96;

// A colour reference laid out 0x00BBGGRR: red in the low byte.
using ColourRef = uint32_t;

constexpr ColourRef MakeColour(uint8_t red, uint8_t green, uint8_t blue) {
    return ColourRef{red} | (ColourRef{green} << 8) | (ColourRef{blue} << 16);
}
constexpr uint8_t RedOf(ColourRef c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t GreenOf(ColourRef c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t BlueOf(ColourRef c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

// An opaque window identity. 0 is "no window". The win32 adapter stores the HWND's
// value; the sim hands out small integers.
struct WindowHandle {
    uintptr_t value = 0;
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(const WindowHandle&, const WindowHandle&) = default;
    friend constexpr auto operator<=>(const WindowHandle&, const WindowHandle&) = default;
};

}  // namespace vardel
