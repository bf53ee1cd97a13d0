#pragma once
// The text of an INI file, as the platform's private-profile functions read and write it:
// "[SECTION]" lines, "key=value" lines, and anything else (comments, blank lines) kept as
// it stands. Sections and keys compare without regard to ASCII case; keys and values are
// trimmed of surrounding blanks, and a value in matching quotes loses them. Writing a
// value keeps every other line; a missing section is appended at the end.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardel {

class IniDocument {
public:
    static IniDocument Parse(std::string_view text);

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // The whole file, lines ended with CR LF as the platform writes them.
    std::string Text() const;

private:
    // Index of the "[section]" line, or nothing.
    std::optional<size_t> FindSection(std::string_view section) const;
    // Index one past the last line that belongs to the section starting at `header`.
    size_t SectionEnd(size_t header) const;
    std::optional<size_t> FindKey(size_t header, std::string_view key) const;

    std::vector<std::string> lines_;
};

}  // namespace vardel
