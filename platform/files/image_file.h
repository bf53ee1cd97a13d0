#pragma once
// Pictures from files (BMP, PNG and the other formats stb_image reads) as 24-bit images.

#include <optional>
#include <string>

#include "vision/cx_image.h"

namespace vardel::files {

// The picture, or nothing with `error` saying why.
std::optional<CxImage> ReadImageFile(const std::string& path, std::string& error);

}  // namespace vardel::files
