#pragma once
// Owners of the Xft objects the window draws its text with: a font, a draw on a
// drawable, a colour. Non-copyable, movable; an empty owner releases nothing. The display
// must outlive them. UI thread only.

#include <X11/Xft/Xft.h>

#include <utility>

namespace vardel::x11 {

class XftFontOwner {
public:
    XftFontOwner() = default;
    XftFontOwner(Display* display, XftFont* font) : display_(display), font_(font) {}
    ~XftFontOwner() {
        if (font_) XftFontClose(display_, font_);
    }
    XftFontOwner(XftFontOwner&& other) noexcept
        : display_(std::exchange(other.display_, nullptr)), font_(std::exchange(other.font_, nullptr)) {}
    XftFontOwner& operator=(XftFontOwner&& other) noexcept {
        std::swap(display_, other.display_);
        std::swap(font_, other.font_);
        return *this;
    }
    XftFontOwner(const XftFontOwner&) = delete;
    XftFontOwner& operator=(const XftFontOwner&) = delete;
    XftFont* get() const { return font_; }
    explicit operator bool() const { return font_ != nullptr; }

private:
    Display* display_ = nullptr;
    XftFont* font_ = nullptr;
};

class XftDrawOwner {
public:
    XftDrawOwner() = default;
    explicit XftDrawOwner(XftDraw* draw) : draw_(draw) {}
    ~XftDrawOwner() {
        if (draw_) XftDrawDestroy(draw_);
    }
    XftDrawOwner(XftDrawOwner&& other) noexcept : draw_(std::exchange(other.draw_, nullptr)) {}
    XftDrawOwner& operator=(XftDrawOwner&& other) noexcept {
        std::swap(draw_, other.draw_);
        return *this;
    }
    XftDrawOwner(const XftDrawOwner&) = delete;
    XftDrawOwner& operator=(const XftDrawOwner&) = delete;
    XftDraw* get() const { return draw_; }
    explicit operator bool() const { return draw_ != nullptr; }

private:
    XftDraw* draw_ = nullptr;
};

class XftColorOwner {
public:
    XftColorOwner() = default;
    // Allocates an opaque colour of 8-bit channels; empty when it could not.
    XftColorOwner(Display* display, Visual* visual, Colormap colormap, unsigned char red, unsigned char green,
                  unsigned char blue)
        : display_(display), visual_(visual), colormap_(colormap) {
        const XRenderColor value{static_cast<unsigned short>(red * 257), static_cast<unsigned short>(green * 257),
                                 static_cast<unsigned short>(blue * 257), 0xFFFF};
        allocated_ = XftColorAllocValue(display, visual, colormap, &value, &colour_) != False;
    }
    ~XftColorOwner() {
        if (allocated_) XftColorFree(display_, visual_, colormap_, &colour_);
    }
    XftColorOwner(XftColorOwner&& other) noexcept { *this = std::move(other); }
    XftColorOwner& operator=(XftColorOwner&& other) noexcept {
        std::swap(display_, other.display_);
        std::swap(visual_, other.visual_);
        std::swap(colormap_, other.colormap_);
        std::swap(colour_, other.colour_);
        std::swap(allocated_, other.allocated_);
        return *this;
    }
    XftColorOwner(const XftColorOwner&) = delete;
    XftColorOwner& operator=(const XftColorOwner&) = delete;
    const XftColor* get() const { return allocated_ ? &colour_ : nullptr; }

private:
    Display* display_ = nullptr;
    Visual* visual_ = nullptr;
    Colormap colormap_ = 0;
    XftColor colour_{};
    bool allocated_ = false;
};

}  // namespace vardel::x11
