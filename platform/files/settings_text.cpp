/*
 * Turns the raw bytes of a settings file into text and text back into bytes. Decoding picks the
 * encoding from the leading byte-order mark, strips the mark and returns the encoding beside the
 * text. Encoding takes that value and puts the same mark back, so a caller has to carry it from
 * the read to the write.
 */
#include "platform/files/settings_text.h"

#include <cstdint>

#include "platform/utf8.h"

namespace vardel::files {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Expects the bytes after the mark. Units are put together byte by byte, so the result does not
// depend on the machine's own byte order.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    const auto unit = [&](size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[2 * i]), second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? (char32_t{first} << 8) | second : (char32_t{second} << 8) | first;
    };
    const size_t units = bytes.size() / 2;
    std::string text;
    for (size_t i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as unpaired. A pair gives one character: D83D DE00 becomes 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600.
        if (IsHighSurrogate(u) && i + 1 < units && IsLowSurrogate(unit(i + 1))) {
            utf8::Append(text, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else {
            utf8::Append(text, IsHighSurrogate(u) || IsLowSurrogate(u) ? utf8::kReplacement : u);
        }
    }
    // An odd last byte is half a unit; it leaves one replacement character instead of vanishing.
    if (bytes.size() % 2 != 0) utf8::Append(text, utf8::kReplacement);
    return text;
}

std::string Utf8ToUtf16(std::string_view text, bool bigEndian) {
    std::string bytes;
    const auto put = [&](char32_t unit) {
        const auto high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    // utf8::Next moves i past the character it reads, so the loop has no step of its own.
    for (size_t i = 0; i < text.size();) {
        const char32_t c = utf8::Next(text, i);
        if (c >= 0x10000) {
            // The reverse of the pairing above: 0x1F600 less 0x10000 is 0xF600, whose upper bits
            // give D83D and lower ten bits DE00.
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return bytes;
}

}  // namespace

SettingsText DecodeSettingsText(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) return {std::string(bytes.substr(kUtf8Mark.size())), SettingsEncoding::Utf8WithMark};
    if (bytes.starts_with(kLittleEndianMark)) {
        return {Utf16ToUtf8(bytes.substr(kLittleEndianMark.size()), false), SettingsEncoding::Utf16LittleEndian};
    }
    if (bytes.starts_with(kBigEndianMark)) {
        return {Utf16ToUtf8(bytes.substr(kBigEndianMark.size()), true), SettingsEncoding::Utf16BigEndian};
    }
    // Without a mark the bytes pass through unchecked and unconverted.
    return {std::string(bytes), SettingsEncoding::Bytes};
}

std::string EncodeSettingsText(std::string_view text, SettingsEncoding encoding) {
    switch (encoding) {
        case SettingsEncoding::Bytes: return std::string(text);
        case SettingsEncoding::Utf8WithMark: return std::string(kUtf8Mark) + std::string(text);
        case SettingsEncoding::Utf16LittleEndian: return std::string(kLittleEndianMark) + Utf8ToUtf16(text, false);
        case SettingsEncoding::Utf16BigEndian: return std::string(kBigEndianMark) + Utf8ToUtf16(text, true);
    }
    return std::string(text);
}

}  // namespace vardel::files
