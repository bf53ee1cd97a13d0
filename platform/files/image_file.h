#pragma once
// Pictures from files (BMP, PNG and the other formats stb_image reads) as 24-bit images.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "image/cx_image.h"

namespace vardel::files {

// Asked with the size a picture's header declares, before any pixel is decoded: a reason
// refuses the picture, nothing lets it be read.
using DeclaredSizeCheck = std::function<std::optional<std::string>(uint32_t width, uint32_t height)>;

// The picture, or nothing with `error` saying why in the user's words ("the file does
// not exist", "the file is not a picture (BMP or PNG)", "the file is cut short", ...), for
// a line such as "cannot read <path>: <error>". Regular files only: a pipe or a device is
// refused unread. A BMP shorter than its headers declare is refused, not filled with black.
std::optional<CxImage> ReadImageFile(const std::string& path, std::string& error, const DeclaredSizeCheck& check = {});

}  // namespace vardel::files
