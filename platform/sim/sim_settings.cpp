#include "platform/sim/sim_settings.h"

#include "settings/ini_document.h"

namespace vardel::sim {

std::optional<std::string> SimSettings::FileText(const std::string& path) const {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> SimSettings::ReadString(const std::string& path, const std::string& section,
                                                   const std::string& key) const {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return IniDocument::Parse(it->second).Get(section, key);
}

bool SimSettings::WriteString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& value) {
    if (readOnly_.count(path) != 0) return false;
    IniDocument document = IniDocument::Parse(files_[path]);
    document.Set(section, key, value);
    files_[path] = document.Text();
    return true;
}

bool SimSettings::CopyForWriting(const std::string& path, const std::string& copy) {
    if (readOnly_.count(copy) != 0) return false;
    if (const auto it = files_.find(path); it != files_.end()) files_[copy] = it->second;
    else files_.erase(copy);
    return true;
}

bool SimSettings::CommitCopy(const std::string& copy, const std::string& path) {
    const auto it = files_.find(copy);
    if (it == files_.end() || readOnly_.count(path) != 0) return false;
    files_[path] = std::move(it->second);
    files_.erase(copy);
    return true;
}

void SimSettings::DiscardCopy(const std::string& copy) { files_.erase(copy); }

}  // namespace vardel::sim
