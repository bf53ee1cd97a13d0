#pragma once
// How the page may be shown otherwise than the game draws it, as a browser or an update
// could: zoomed in, or with other colours. For trying out what Vardel makes of a game it
// does not recognise.

#include <optional>
#include <string_view>

#include "image/cx_image.h"

namespace vardel::practice {

enum class Look {
    Plain,
    Zoomed,      // 125 per cent, nearest pixel, the top-left corner kept, cut to the page's size
    Recoloured,  // red and blue swapped
};

std::optional<Look> ParseLook(std::string_view name);  // "plain", "zoomed", "recoloured"

// `page` (24-bit) as shown with `look`.
void ApplyLook(Look look, CxImage& page);
// The point of the page that a point of the shown picture shows.
Point PagePoint(Look look, Point shown);

}  // namespace vardel::practice
