#pragma once
// A C stream on a file named by UTF-8 text, on every system (Windows' fopen reads the
// name in the narrow code page, so it opens the file by its UTF-16 name there).

#include <cstdio>
#include <string>

namespace vardel::files {

// std::fopen's modes and answer: null when the file could not be opened.
std::FILE* OpenFile(const std::string& path, const char* mode);

}  // namespace vardel::files
