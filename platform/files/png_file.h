#pragma once
// Pictures written as PNG files, for headless runs that show what they saw.

#include <string>

#include "image/cx_image.h"

namespace vardel::files {

// Writes a 24-bit image (rows stored bottom-up) as an RGB PNG, top row first. False when
// the image is not 24-bit or the file could not be written.
bool WritePngFile(const std::string& path, const CxImage& image);

}  // namespace vardel::files
