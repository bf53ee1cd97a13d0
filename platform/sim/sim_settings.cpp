#include "platform/sim/sim_settings.h"

#include <algorithm>
#include <cctype>

namespace vardel::sim {

bool SimSettings::Caseless::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<std::string> SimSettings::ReadString(const std::string& path, const std::string& section,
                                                   const std::string& key) const {
    auto file = files_.find(path);
    if (file == files_.end()) return std::nullopt;
    auto sec = file->second.find(section);
    if (sec == file->second.end()) return std::nullopt;
    auto value = sec->second.find(key);
    if (value == sec->second.end()) return std::nullopt;
    return value->second;
}

bool SimSettings::WriteString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& value) {
    if (readOnly_.count(path) != 0) return false;
    files_[path][section][key] = value;
    return true;
}

}  // namespace vardel::sim
