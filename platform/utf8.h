#pragma once
// UTF-8 one character at a time, forgiving: a byte that starts no whole character reads as
// U+FFFD and the reading goes on at the next byte. Paths are UTF-8 text too: a path made
// from a plain std::string reads it in the system's narrow code page on Windows (where a
// folder named "Łukasz" loses its letters), so paths cross to and from text here.

#include <filesystem>
#include <string>
#include <string_view>

namespace vardel::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The character of `text` at byte `at`, moving `at` past it.
char32_t Next(std::string_view text, size_t& at);
void Append(std::string& out, char32_t character);

// The path the UTF-8 text names, and back, on every system.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace vardel::utf8
