/*
 * Keeps each settings file as a text string in a map keyed by path, and parses that text anew for
 * every read or write. A safe rewrite runs CopyForWriting, then WriteString on the copy, then
 * CommitCopy, or DiscardCopy to give up.
 */
#include "platform/sim/sim_settings.h"

#include "platform/ini_document.h"

namespace vardel::sim {

std::optional<std::string> SimSettings::FileText(const std::string& path) const {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second.text;
}

void SimSettings::SetMarks(const std::string& path, Marks marks) { files_[path].marks = marks; }

SimSettings::Marks SimSettings::MarksOf(const std::string& path) const {
    const auto it = files_.find(path);
    return it == files_.end() ? Marks{} : it->second.marks;
}

std::optional<std::string> SimSettings::ReadString(const std::string& path, const std::string& section,
                                                   const std::string& key) const {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return IniDocument::Parse(it->second.text).Get(section, key);
}

bool SimSettings::WriteString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& value) {
    if (IsReadOnly(path)) return false;
    // Indexing the map creates an empty file when the path has none, so a first write needs no
    // earlier PutFile.
    IniDocument document = IniDocument::Parse(files_[path].text);
    document.Set(section, key, value);
    files_[path].text = document.Text();
    return true;
}

bool SimSettings::CopyForWriting(const std::string& path, const std::string& copy) {
    // A copy left behind, marked or not, is replaced.
    const auto it = files_.find(path);
    // With no source there is nothing to copy, yet this succeeds: the next WriteString to the copy
    // starts it from empty text.
    if (it == files_.end()) {
        files_.erase(copy);
        return true;
    }
    files_[copy] = File{it->second.text, Marks{}};
    return true;
}

bool SimSettings::CommitCopy(const std::string& copy, const std::string& path) {
    const auto it = files_.find(copy);
    if (it == files_.end() || IsReadOnly(path)) return false;
    // The whole entry moves, so the target takes the copy's marks and loses its own hidden mark.
    files_[path] = std::move(it->second);
    files_.erase(copy);
    return true;
}

void SimSettings::DiscardCopy(const std::string& copy) { files_.erase(copy); }

}  // namespace vardel::sim
