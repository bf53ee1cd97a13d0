#pragma once
// UTF-8 text to and from Windows' UTF-16 at the calls that take wide strings. A text
// that is not whole UTF-8 (or UTF-16) has U+FFFD in place of what cannot be read.

#include <string>
#include <string_view>

namespace vardel::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace vardel::win32
