/*
 * Opens the file through _wfopen, after turning both the UTF-8 path and the mode into wide text.
 */
#include "platform/files/open_file.h"

#include <stdio.h>

#include "platform/utf8.h"

namespace vardel::files {

std::FILE* OpenFile(const std::string& path, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));  // ASCII letters
    return _wfopen(utf8::PathFromUtf8(path).c_str(), wideMode.c_str());
}

}  // namespace vardel::files
