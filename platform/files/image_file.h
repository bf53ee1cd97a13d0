#pragma once
// Pictures from files (BMP, PNG and the other formats stb_image reads) as 24-bit images.

#include <optional>
#include <string>

#include "vision/cx_image.h"

namespace vardel::files {

// The picture, or nothing with `error` saying why in the user's words ("the file does
// not exist", "the file is not a picture (BMP or PNG)", ...), for a line such as
// "cannot read <path>: <error>".
std::optional<CxImage> ReadImageFile(const std::string& path, std::string& error);

}  // namespace vardel::files
