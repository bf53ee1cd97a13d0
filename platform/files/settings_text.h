#pragma once
// The text of a settings file as the private-profile functions take it: a UTF-8
// byte-order mark is not part of the first line, and a file that starts with a UTF-16
// byte-order mark is UTF-16 (read here as UTF-8). A rewritten file keeps its encoding.

#include <string>
#include <string_view>

namespace vardel::files {

enum class SettingsEncoding { Bytes, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

struct SettingsText {
    std::string text;  // UTF-16 converted to UTF-8; a unit that is no character becomes U+FFFD
    SettingsEncoding encoding = SettingsEncoding::Bytes;
};

SettingsText DecodeSettingsText(std::string_view bytes);
// The file's bytes for `text` in `encoding`, its byte-order mark first.
std::string EncodeSettingsText(std::string_view text, SettingsEncoding encoding);

}  // namespace vardel::files
