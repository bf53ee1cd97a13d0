/*
 * Holds an INI file as a list of lines without their endings, and searches that list anew on each
 * call. Get and Set both find the section's header line first and then the key's line below it.
 * Set replaces that line, inserts one into the section, or appends a new section. Line indexes are
 * not kept between calls, since an insertion shifts the lines after it.
 */
#include "platform/ini_document.h"

#include <algorithm>

namespace vardel {
namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Only A to Z are folded; other bytes, including those of UTF-8 letters, must match exactly.
bool SameText(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The name of a "[name]" line, or nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    // The name ends at the first ']' and what follows is ignored: "[A] x" names section A. A line
    // without ']' is no header and stays part of the section above it.
    const size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line.front() == ';';
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument document;
    size_t start = 0;
    // A final line break adds no empty line: "a\nb\n" gives two lines, while "a\n\n" gives "a" and
    // an empty one.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        document.lines_.emplace_back(line);
        start = end + 1;
    }
    return document;
}

std::optional<size_t> IniDocument::FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        // The first match wins; a later section of the same name is not searched.
        if (auto name = SectionName(lines_[i]); name && SameText(*name, Trim(section))) return i;
    }
    return std::nullopt;
}

// The header line itself is skipped, and the last section ends at the line count.
size_t IniDocument::SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && !SectionName(lines_[i])) ++i;
    return i;
}

std::optional<size_t> IniDocument::FindKey(size_t header, std::string_view key) const {
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        const std::string_view line = lines_[i];
        // The first '=' divides the line, so "a=b=c" is key "a" with value "b=c".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || IsComment(line)) continue;
        if (SameText(Trim(line.substr(0, equals)), Trim(key))) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
    const auto header = FindSection(section);
    if (!header) return std::nullopt;
    const auto line = FindKey(*header, key);
    if (!line) return std::nullopt;
    const std::string_view text = lines_[*line];
    // FindKey returns only lines that contain '=', so the find cannot miss here.
    std::string_view value = Trim(text.substr(text.find('=') + 1));
    // Trimming came first, so blanks inside the quotes survive. The length test leaves a lone
    // quote as it is, and only one pair is removed.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// The value is written as given; blanks around it survive a later Get only inside quotes the
// caller supplies.
void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    std::string entry(Trim(key));
    entry.push_back('=');
    entry.append(value);
    const auto header = FindSection(section);
    if (!header) {
        std::string sectionLine = "[";
        sectionLine.append(Trim(section));
        sectionLine.push_back(']');
        lines_.push_back(std::move(sectionLine));
        lines_.push_back(std::move(entry));
        return;
    }
    if (const auto line = FindKey(*header, key)) {
        // The whole line gives way, including the old spacing and the old case of the key.
        lines_[*line] = std::move(entry);
        return;
    }
    // After the section's last non-blank line, so a blank line before the next section stays.
    size_t at = SectionEnd(*header);
    while (at > *header + 1 && Trim(lines_[at - 1]).empty()) --at;
    // With "[A]", "a=1", "" and "[B]", the section ends at 3, the blank line moves the place back
    // to 2, and the entry lands right under "a=1". It never moves above the header.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

// The last line gets an ending too, even if the parsed text had none.
std::string IniDocument::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace vardel
