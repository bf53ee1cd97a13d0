/*
 * Replaces private texts with their placeholders in plain text, JSON values and log lines. Each
 * entry point first turns the private texts into folded code points, longest first, then scans the
 * input for matches that stand as whole words. Comparison uses the folded characters, while
 * unmatched text is copied from the original bytes and so keeps its case and slashes.
 */
#include "app/redaction.h"

#include <algorithm>

#include "platform/utf8.h"

namespace vardel {
namespace {

using Json = nlohmann::ordered_json;

bool IsBetween(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Lower case for the letters of the scripts a user or machine name is written in, and "/"
// for "\".
char32_t Fold(char32_t c) {
    if (c == '\\') return '/';
    if (IsBetween(c, 'A', 'Z')) return c + 32;
    if (IsBetween(c, 0xC0, 0xDE) && c != 0xD7) return c + 32;          // Latin-1: À..Þ
    // Setting the lowest bit takes both codes of an even-odd pair to the odd one: 0x100 and 0x101
    // both give 0x101.
    if (IsBetween(c, 0x100, 0x137) || IsBetween(c, 0x14A, 0x177)) return c | 1;  // Latin Extended-A pairs
    // Pairs start at an odd code here, so the odd one moves up: 0x139 becomes 0x13A, which itself
    // stays.
    if (IsBetween(c, 0x139, 0x148) || IsBetween(c, 0x179, 0x17E)) return c + (c % 2);
    if (IsBetween(c, 0x391, 0x3AB) && c != 0x3A2) return c + 32;       // Greek
    if (IsBetween(c, 0x410, 0x42F)) return c + 32;                     // Cyrillic
    if (IsBetween(c, 0x400, 0x40F)) return c + 80;
    return c;
}

// Letters and digits of the scripts that put spaces between words.
bool IsWordCharacter(char32_t c) {
    if (c < 0x80) return c == '_' || IsBetween(c, '0', '9') || IsBetween(Fold(c), 'a', 'z');
    return (IsBetween(c, 0xC0, 0x2AF) && c != 0xD7 && c != 0xF7) || IsBetween(c, 0x300, 0x3FF) ||
           IsBetween(c, 0x400, 0x58F) || IsBetween(c, 0x5D0, 0x5EA) || IsBetween(c, 0x620, 0x64A) ||
           IsBetween(c, 0x1E00, 0x1FFF);
}

// Matching counts in code points; begin and end lead back to the bytes to copy.
struct Character {
    char32_t folded;
    char32_t original;
    size_t begin, end;  // bytes in the text
};

std::vector<Character> Characters(std::string_view text) {
    std::vector<Character> characters;
    for (size_t at = 0; at < text.size();) {
        const size_t begin = at;
        const char32_t c = utf8::Next(text, at);
        characters.push_back({Fold(c), c, begin, at});
    }
    return characters;
}

// The placeholder points into the caller's PrivateTexts, which must outlive this list.
struct Secret {
    std::vector<char32_t> folded;
    const std::string* placeholder;
};

std::vector<Secret> Secrets(const PrivateTexts& privateTexts) {
    std::vector<Secret> secrets;
    for (const auto& [text, placeholder] : privateTexts) {
        Secret secret{{}, &placeholder};
        for (const Character& c : Characters(text)) secret.folded.push_back(c.folded);
        while (secret.folded.size() > 1 && secret.folded.back() == '/') secret.folded.pop_back();
        // An empty secret would match without moving the scan on, and a lone slash would replace
        // path separators, so both are dropped.
        if (!secret.folded.empty() && !(secret.folded.size() == 1 && secret.folded[0] == '/')) secrets.push_back(std::move(secret));
    }
    // The search takes the first match, so a longer path must come before a shorter text that
    // starts the same way. Equal lengths keep the caller's order.
    std::stable_sort(secrets.begin(), secrets.end(), [](const Secret& a, const Secret& b) { return a.folded.size() > b.folded.size(); });
    return secrets;
}

std::string Redact(std::string_view text, const std::vector<Secret>& secrets) {
    const std::vector<Character> characters = Characters(text);
    const auto isWordAt = [&characters](size_t i) { return i < characters.size() && IsWordCharacter(characters[i].original); };
    const auto matchesAt = [&](const Secret& secret, size_t i) {
        // A word character on either side rules a match out: "pc1" is found in "//pc1/x" but not
        // in "pc12".
        if (i + secret.folded.size() > characters.size() || (i > 0 && isWordAt(i - 1)) || isWordAt(i + secret.folded.size())) {
            return false;
        }
        for (size_t k = 0; k < secret.folded.size(); ++k) {
            if (characters[i + k].folded != secret.folded[k]) return false;
        }
        return true;
    };
    std::string result;
    for (size_t i = 0; i < characters.size();) {
        const auto secret = std::find_if(secrets.begin(), secrets.end(), [&](const Secret& s) { return matchesAt(s, i); });
        if (secret == secrets.end()) {
            result.append(text.substr(characters[i].begin, characters[i].end - characters[i].begin));
            ++i;
        } else {
            result += *secret->placeholder;
            // The scan goes on after the matched text, so an inserted placeholder is not searched
            // again.
            i += secret->folded.size();
        }
    }
    return result;
}

void RedactStrings(Json& json, const std::vector<Secret>& secrets) {
    if (json.is_string()) {
        json = Redact(json.get_ref<const std::string&>(), secrets);
    } else if (json.is_structured()) {
        // Iterating an object yields its values only, so keys stay as they are.
        for (Json& value : json) RedactStrings(value, secrets);
    }
}

}  // namespace

std::string RedactPrivateTexts(std::string_view text, const PrivateTexts& privateTexts) {
    return Redact(text, Secrets(privateTexts));
}

void RedactJsonStrings(Json& json, const PrivateTexts& privateTexts) { RedactStrings(json, Secrets(privateTexts)); }

std::string RedactLogLines(std::string_view lines, const PrivateTexts& privateTexts) {
    const std::vector<Secret> secrets = Secrets(privateTexts);
    std::string result;
    while (!lines.empty()) {
        const size_t end = lines.find('\n');
        const std::string_view line = lines.substr(0, end);
        // Parsing undoes JSON escapes: a path's doubled backslashes become single ones and can
        // match. A line that is no JSON object is searched as plain text.
        Json json = Json::parse(line, nullptr, false);
        if (!json.is_discarded() && json.is_object()) {
            RedactStrings(json, secrets);
            result += json.dump(-1, ' ', false, Json::error_handler_t::replace);
        } else {
            result += Redact(line, secrets);
        }
        // A last line without a newline ends here, so the result gains none.
        if (end == std::string_view::npos) break;
        result += '\n';
        lines.remove_prefix(end + 1);
    }
    return result;
}

}  // namespace vardel
