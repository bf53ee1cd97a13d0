#pragma once
// UTF-8 one character at a time, forgiving: a byte that starts no whole character reads as
// U+FFFD and the reading goes on at the next byte.

#include <string>
#include <string_view>

namespace vardel::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The character of `text` at byte `at`, moving `at` past it.
char32_t Next(std::string_view text, size_t& at);
void Append(std::string& out, char32_t character);

}  // namespace vardel::utf8
