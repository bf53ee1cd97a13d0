/*
 * Passes the path's bytes to std::fopen as they are, without conversion.
 */
#include "platform/files/open_file.h"

namespace vardel::files {

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

}  // namespace vardel::files
