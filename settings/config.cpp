#include "settings/config.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vardel {

int ParseProfileInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    }
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

CConfig::CConfig(SettingsFile& file) : CConfig(file, file.ExecutableDirectory() + kSettingsFileName) {}

int CConfig::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    const auto text = file_.ReadString(path, section, key);
    return text ? ParseProfileInt(*text) : defaultValue;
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

}  // namespace vardel
