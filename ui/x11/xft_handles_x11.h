#pragma once
// Owners of the Xft objects the window draws its text with: a font, a draw on a
// drawable, a colour. Non-copyable, movable; an empty owner releases nothing. The display
// must outlive them. UI thread only.

#include <X11/Xft/Xft.h>

#include <utility>

#include "platform/owned.h"

namespace vardel::x11 {

using XftFontOwner = Owned<XftFont*, &XftFontClose, Display*>;
using XftDrawOwner = Owned<XftDraw*, &XftDrawDestroy>;

// An allocated colour, held by value with the display, visual and colour map it goes back to.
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
