#include "settings/config.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace vardel {
namespace {

// The value of a digit in bases up to 36 (letters of either case from 10), or 36.
uint32_t DigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
    if (c >= 'a' && c <= 'z') return static_cast<uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'Z') return static_cast<uint32_t>(c - 'A' + 10);
    return 36;
}

uint32_t BaseOfPrefix(char letter) {
    switch (letter) {
        case 'x': return 16;
        case 'o': return 8;
        case 'b': return 2;
        default: return 10;
    }
}

// The integer of a non-empty profile value, converted as the platform converts it:
// control characters and blanks skipped, one optional sign, an optional base prefix
// (lower-case "0x", "0o" or "0b"; decimal without one), then the digits of that base up
// to the first other character. The digits accumulate modulo 2^32 and a minus sign
// negates the result; 0 when there are no digits.
int ParseProfileInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    uint32_t base = 10;
    if (i + 1 < text.size() && text[i] == '0') {
        base = BaseOfPrefix(text[i + 1]);
        if (base != 10) i += 2;
    }
    uint32_t value = 0;
    for (; i < text.size() && DigitValue(text[i]) < base; ++i) value = value * base + DigitValue(text[i]);
    return static_cast<int>(negative ? 0u - value : value);
}

}  // namespace

CConfig::CConfig(SettingsFile& file) : CConfig(file, file.OwnFilesDirectory() + kSettingsFileName) {}

int CConfig::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    // The platform's function reads the value as a string first, then converts it.
    const std::string text = GetString(section, key, std::string{});
    return text.empty() ? defaultValue : ParseProfileInt(text);
}

std::string CConfig::GetString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
    auto text = file_.ReadString(path, section, key);
    if (!text) return defaultValue;
    // The platform's reader hands back at most 32766 characters, up to the first zero.
    return text->substr(0, std::min(text->find('\0'), size_t{32766}));
}

bool CConfig::SetInt(const std::string& section, const std::string& key, int value) {
    return file_.WriteString(path, section, key, std::to_string(value));
}

bool CConfig::SetString(const std::string& section, const std::string& key, const std::string& text) {
    return file_.WriteString(path, section, key, text);
}

bool CConfig::WriteTogether(const std::function<bool(CConfig& copy)>& write) {
    CConfig copy(file_, path + ".new");
    if (file_.CopyForWriting(path, copy.path) && write(copy) && file_.CommitCopy(copy.path, path)) return true;
    file_.DiscardCopy(copy.path);
    return false;
}

}  // namespace vardel
